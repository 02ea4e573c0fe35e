import QtQuick
import Quorb

// The reward prompt: a card with a video-and-coin picture, the offer, the watch button and a
// quiet decline line. The card keeps its 613 x 851 design size; the dialog scales it into the
// safe area.
DialogRewardAd {
    id: dialog
    anim_node: panel
    anim_type: VxDialogBase.CENTER_EXPAND

    Rectangle {
        anchors.fill: parent
        color: VxTheme.scrim
        opacity: dialog.backdrop_opacity
    }

    // A tap beside the card.
    VxAbstractButton {
        objectName: "BtnMask"
        anchors.fill: parent
    }

    Item {
        id: card
        objectName: "Card"
        width: 613
        height: 851

        Item {
            id: panel
            objectName: "Panel"
            anchors.fill: parent
            property real progress: 0
            property point origin_pos
            property int dialog_type: 0
            opacity: progress
            transform: Scale {
                origin.x: panel.width / 2
                origin.y: panel.height / 2
                xScale: 0.85 + 0.15 * panel.progress
                yScale: 0.85 + 0.15 * panel.progress
            }

            // Takes the taps on the card, so they do not reach the mask.
            VxAbstractButton {
                anchors.fill: parent
            }

            Rectangle {
                anchors.fill: parent
                radius: VxTheme.radius_large
                color: VxTheme.bg_raised
                border.color: VxTheme.divider
                border.width: 2
            }
            Rectangle {
                // A violet wash behind the picture.
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 400
                radius: VxTheme.radius_large
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "#3a2f8f" }
                    GradientStop { position: 1.0; color: "#001d1c23" }
                }
            }

            Image {
                id: hero
                anchors.horizontalCenter: parent.horizontalCenter
                y: 72
                width: 440
                height: 308
                fillMode: Image.PreserveAspectFit
                source: "qrc:/assets/imgs/reward/reward_hero.svg"
                sourceSize: Qt.size(width * 2, height * 2)
            }

            Column {
                x: VxTheme.space_xl
                y: 412
                width: parent.width - 2 * VxTheme.space_xl
                spacing: VxTheme.space_s

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: VxTheme.space_xs
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 48; height: 48
                        source: "qrc:/assets/imgs/reward/coin.svg"
                        sourceSize: Qt.size(96, 96)
                    }
                    VxLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "+25"
                        font_size: VxTheme.font_display
                        font_weight: VxTheme.weight_bold
                        color: VxTheme.gold
                    }
                }
                VxLabel {
                    width: parent.width
                    wrap: true
                    horizontal_alignment: Text.AlignHCenter
                    text: "LOC_REWARD_AD_TITLE"
                    font_size: VxTheme.font_title
                    font_weight: VxTheme.weight_bold
                    color: VxTheme.text
                }
                VxLabel {
                    width: parent.width
                    wrap: true
                    horizontal_alignment: Text.AlignHCenter
                    text: "LOC_REWARD_AD_CONTENT"
                    font_size: VxTheme.font_body
                    color: VxTheme.text_secondary
                }
            }

            VxButton {
                objectName: "BtnWatch"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: noThanks.top
                anchors.bottomMargin: VxTheme.space_s
                width: parent.width - 2 * VxTheme.space_xl
                btn_size: VxBtnConstants.LARGE
                btn_color: VxBtnConstants.COLORFUL
                content: "LOC_REWARD_AD_WATCH"
                font_size: VxTheme.font_button
                left_icon: "qrc:/assets/icons/reward_play.svg"
            }

            VxAbstractButton {
                id: noThanks
                objectName: "BtnNoThanks"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: VxTheme.space_m
                width: parent.width - 2 * VxTheme.space_xl
                height: 64
                VxLabel {
                    objectName: "LabelNoThanks"
                    anchors.fill: parent
                    font_size: VxTheme.font_small
                    color: VxTheme.text_secondary
                }
            }

            VxBgButton {
                objectName: "BtnClose"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: VxTheme.space_s
                width: VxTheme.icon_size + 16
                height: VxTheme.icon_size + 16
                texture: "qrc:/assets/icons/close.svg"
            }
        }
    }
}
