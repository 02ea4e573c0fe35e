import QtQuick
import VxEngine
import Quorb

// One step of the onboarding guide: the step's looping video over the upper part, the step
// dots, header and description below it, the button to the next step and, on the first step,
// the line with the legal links.
GuidePage {
    id: page
    width: 750
    height: 1334
    page: 13 // GUIDE

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    Item {
        id: media
        width: parent.width
        height: Math.round(parent.height * 0.62)
        clip: true

        // The step's picture; the video plays over it when the step has one.
        Image {
            objectName: "TextureStill"
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            sourceSize: Qt.size(750, 920)
        }
        VxLayout {
            objectName: "VideoView"
            anchors.fill: parent
            layout: "widgets/common/vx_video_view"
        }
    }

    Column {
        id: texts
        anchors { left: parent.left; right: parent.right; top: media.bottom }
        anchors.leftMargin: VxTheme.page_margin
        anchors.rightMargin: VxTheme.page_margin
        anchors.topMargin: VxTheme.space_m
        spacing: VxTheme.space_m

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: VxTheme.space_xs
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    width: index === page.step ? 40 : 12
                    height: 12
                    radius: 6
                    color: index === page.step ? VxTheme.accent : VxTheme.border
                }
            }
        }
        VxLabel {
            objectName: "LabelHeader"
            width: parent.width
            wrap: true
            horizontal_alignment: Text.AlignHCenter
            font_size: VxTheme.font_headline
            font_weight: VxTheme.weight_bold
            color: VxTheme.text
        }
        VxLabel {
            objectName: "LabelDesc"
            width: parent.width
            wrap: true
            horizontal_alignment: Text.AlignHCenter
            font_size: VxTheme.font_body
            color: VxTheme.text_secondary
        }
    }

    // The button keeps its place on every step: the licence line of the first step sits in the
    // room reserved below it.
    VxButton {
        id: btn_start
        objectName: "BtnStart"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.leftMargin: VxTheme.page_margin
        anchors.rightMargin: VxTheme.page_margin
        anchors.bottomMargin: VxTheme.space_xl + 20 + 84
        height: VxTheme.button_height
        btn_size: VxBtnConstants.LARGE
        btn_color: VxBtnConstants.COLORFUL
        content: "LOC_GET_STARTED"
        font_size: VxTheme.font_button
        page: 13
    }
    VxRichText {
        objectName: "RichPrivacy"
        anchors { left: btn_start.left; right: btn_start.right; top: btn_start.bottom }
        anchors.topMargin: VxTheme.space_m
        font_size: 24
        color: "#96959F"
        link_color: VxTheme.text
    }
}
