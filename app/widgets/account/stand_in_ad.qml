import QtQuick
import VxEngine
import Quorb

// What a rewarded video looks like where the phone SDK is not present: a full-window stand-in
// with the ad chip, the reward countdown and a sample end card. The scripted SDK of the tests
// puts it on screen while its ad "plays".
Item {
    id: ad
    width: 750
    height: VxCanvas.height
    property int seconds_left: 15

    Rectangle {
        anchors.fill: parent
        color: "#000000"
    }

    Rectangle {
        id: frame
        anchors.centerIn: parent
        width: parent.width
        height: width * 9 / 16 * 1.6
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#2b1f7a" }
            GradientStop { position: 0.55; color: "#6C55F4" }
            GradientStop { position: 1.0; color: "#F9B700" }
        }
        Image {
            anchors.centerIn: parent
            width: 180; height: 180
            source: "qrc:/assets/icons/reward_play.svg"
            sourceSize: Qt.size(360, 360)
            opacity: 0.9
        }
    }

    Rectangle {
        x: VxTheme.page_margin
        y: VxTheme.space_xl + 40
        width: adChip.width + 2 * VxTheme.space_s
        height: 48
        radius: 24
        color: "#99000000"
        VxLabel {
            id: adChip
            anchors.centerIn: parent
            text: "Ad · 0:" + (ad.seconds_left < 10 ? "0" : "") + ad.seconds_left
            font_size: VxTheme.font_small
            font_weight: VxTheme.weight_medium
            color: VxTheme.text
        }
    }
    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: VxTheme.page_margin
        y: VxTheme.space_xl + 40
        width: rewardChip.width + 2 * VxTheme.space_s
        height: 48
        radius: 24
        color: "#99000000"
        VxLabel {
            id: rewardChip
            anchors.centerIn: parent
            text: "Reward in " + ad.seconds_left + " s"
            font_size: VxTheme.font_small
            color: VxTheme.gold
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: VxTheme.page_margin
        anchors.bottomMargin: VxTheme.space_xl + 40
        height: 160
        radius: VxTheme.radius
        color: VxTheme.bg_raised
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: VxTheme.space_m
            spacing: VxTheme.space_m
            Rectangle {
                width: 112; height: 112
                radius: VxTheme.radius
                color: VxTheme.accent
                VxLabel {
                    anchors.centerIn: parent
                    text: "Q"
                    font_size: VxTheme.font_display
                    font_weight: VxTheme.weight_bold
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: VxTheme.space_xs
                VxLabel {
                    text: "Sample advertiser"
                    font_size: VxTheme.font_body
                    font_weight: VxTheme.weight_bold
                }
                VxLabel {
                    text: "A stand-in for the phone's rewarded video"
                    font_size: VxTheme.font_small
                    color: VxTheme.text_secondary
                }
            }
        }
    }
}
