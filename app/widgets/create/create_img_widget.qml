import QtQuick
import Quorb

// The prompt panel: the prompt on a raised card, the image model and the T-pose choice under
// it, and the generate button with its price. Closed (zero height) until the generate-image
// toggle opens it.
CreateImgWidget {
    objectName: "CreateImgWidget"
    id: panel
    width: 702
    height: 0
    visible: false
    clip: true

    Column {
        objectName: "Container"
        width: parent.width
        spacing: VxTheme.space_s
        topPadding: VxTheme.space_s
        bottomPadding: VxTheme.space_s

        Rectangle {
            width: parent.width
            height: 236
            radius: VxTheme.radius
            color: VxTheme.bg_raised
            border.color: VxTheme.divider

            VxInput {
                objectName: "VxInput"
                x: VxTheme.space_m
                y: VxTheme.space_s
                width: parent.width - 2 * VxTheme.space_m
                height: parent.height - 96
                font_size: VxTheme.font_body
                placeholder_text: qsTrId("LOC_PROMPT_PLACEHOLDER")
            }
            Row {
                x: VxTheme.space_m
                anchors.bottom: parent.bottom
                anchors.bottomMargin: VxTheme.space_s
                spacing: VxTheme.space_s
                VxButton {
                    objectName: "BtnModel"
                    btn_size: VxBtnConstants.MINI
                    btn_color: VxBtnConstants.GRAY
                    fit_content: true
                    font_size: VxTheme.font_small
                    left_icon: "qrc:/assets/icons/sparkle.svg"
                    btn_name: "btn_img_model"
                }
                VxButton {
                    objectName: "BtnTPose"
                    toggle_mode: true
                    btn_size: VxBtnConstants.MINI
                    btn_color: VxBtnConstants.GRAY
                    fit_content: true
                    font_size: VxTheme.font_small
                    left_icon: "qrc:/assets/icons/t_pose.svg"
                    content: "LOC_T_POSE"
                    btn_name: "btn_t_pose"
                }
            }
        }
        VxButton {
            objectName: "BtnCreate"
            width: parent.width
            btn_size: VxBtnConstants.LARGE
            btn_color: VxBtnConstants.COLORFUL
            content: "LOC_GENERATE"
            btn_name: "btn_generate_image"
        }
    }
    // The price, moved into the create button; centred in whatever holds it.
    CreditView {
        objectName: "CreditView"
        is_price: true
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    }
}
