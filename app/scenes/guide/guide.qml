import QtQuick
import VxEngine
import Quorb

// One step of the onboarding guide, laid out from the bottom of the canvas up: the line with the
// legal links (first step), the button to the next step, the step dots, header and description,
// and the step's looping video in the height that is left.
GuidePage {
    id: page
    width: 750
    height: VxCanvas.height // the router sizes every page to the canvas
    page: 13 // GUIDE

    Rectangle {
        anchors.fill: parent
        color: VxTheme.bg
    }

    // The step's picture fills what the texts and the button leave above them: a frame of the
    // picture's own shape (750 by 920), at most the page's width, that shrinks with a short
    // canvas instead of cropping the picture away, and sits on the texts on a tall one.
    Item {
        id: media
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: texts.top }
        anchors.bottomMargin: VxTheme.space_m
        clip: true

        Item {
            id: frame
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            height: Math.min(parent.height, 920)
            width: Math.min(parent.width, Math.round(height * 750 / 920))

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
            // Narrower than the page, the frame's sides fade into the page background.
            Repeater {
                model: frame.width < media.width ? 2 : 0
                Rectangle {
                    required property int index
                    x: index === 0 ? 0 : frame.width - width
                    width: 72
                    height: frame.height
                    rotation: index === 0 ? 0 : 180
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: VxTheme.bg }
                        GradientStop { position: 1.0; color: Qt.rgba(VxTheme.bg.r, VxTheme.bg.g, VxTheme.bg.b, 0) }
                    }
                }
            }
        }
    }

    Column {
        id: texts
        anchors { left: parent.left; right: parent.right; bottom: btn_start.top }
        anchors.leftMargin: VxTheme.page_margin
        anchors.rightMargin: VxTheme.page_margin
        anchors.bottomMargin: VxTheme.space_xl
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
