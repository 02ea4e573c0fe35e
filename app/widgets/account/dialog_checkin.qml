import QtQuick
import Quorb

// The daily check-in: a card with the seven days of the cycle (the seventh a bigger reward) and
// the check-in button. The card keeps its 654 x 900 design size; the dialog scales it into the
// safe area.
DialogCheckin {
    id: dialog
    anim_node: panel
    anim_type: VxDialogBase.CENTER_EXPAND

    Rectangle {
        anchors.fill: parent
        color: VxTheme.scrim
        opacity: dialog.backdrop_opacity
    }
    // Taps beside the card do nothing: the check-in closes only through its button.
    VxAbstractButton {
        anchors.fill: parent
    }

    Item {
        id: card
        objectName: "Card"
        width: 654
        height: 900

        Item {
            id: panel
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

            VxAbstractButton {
                anchors.fill: parent
            }

            // Decorations: the card, its top wash, the calendar picture and the streak.
            Rectangle {
                objectName: "TextureBg"
                property bool use_parent_material: false
                anchors.fill: parent
                anchors.topMargin: 60
                radius: VxTheme.radius_large
                color: VxTheme.bg_raised
                border.color: VxTheme.divider
                border.width: 2
            }
            Rectangle {
                objectName: "TexturePanel"
                property bool use_parent_material: false
                anchors.left: parent.left
                anchors.right: parent.right
                y: 60
                height: 320
                radius: VxTheme.radius_large
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "#3a2f8f" }
                    GradientStop { position: 1.0; color: "#001d1c23" }
                }
            }
            Image {
                objectName: "TextureIcon"
                property bool use_parent_material: false
                anchors.horizontalCenter: parent.horizontalCenter
                y: 0
                width: 150
                height: 150
                source: "qrc:/assets/imgs/checkin/icon-coins.png"
                fillMode: Image.PreserveAspectFit
            }

            Column {
                id: heading
                x: VxTheme.space_xl
                y: 160
                width: parent.width - 2 * VxTheme.space_xl
                spacing: VxTheme.space_xs
                VxLabel {
                    width: parent.width
                    horizontal_alignment: Text.AlignHCenter
                    text: "LOC_CHECKIN_TITLE"
                    font_size: VxTheme.font_headline
                    font_weight: VxTheme.weight_bold
                }
                VxLabel {
                    width: parent.width
                    wrap: true
                    horizontal_alignment: Text.AlignHCenter
                    text: "LOC_CHECKIN_CONTENT"
                    font_size: VxTheme.font_small
                    color: VxTheme.text_secondary
                }
            }

            Item {
                id: counts
                objectName: "TextureCounts"
                property bool use_parent_material: false
                property QtObject material: glow
                anchors.horizontalCenter: parent.horizontalCenter
                y: 292
                width: 420
                height: 56
                Image {
                    id: streak
                    anchors.fill: parent
                    visible: counts.use_parent_material
                    source: "qrc:/assets/imgs/checkin/checkin-streak.svg"
                    sourceSize: Qt.size(840, 112)
                }
                ShaderEffect {
                    id: glow
                    anchors.fill: parent
                    visible: !counts.use_parent_material
                    property variant source: streak
                    property size size: Qt.size(width, height)
                    property point center_point: Qt.point(width / 2, 0)
                    property color glow: "#80F9CF00"
                    fragmentShader: "qrc:/assets/shaders/counts_glow.frag.qsb"
                }
            }

            // The seven days, in order.
            Column {
                objectName: "ItemsWrapper"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 372
                spacing: 18
                Row {
                    spacing: 18
                    CheckinItem { width: 140; height: 176; title: "LOC_CHECKIN_DAY_1"; credits: 10 }
                    CheckinItem { width: 140; height: 176; title: "LOC_CHECKIN_DAY_2"; credits: 10 }
                    CheckinItem { width: 140; height: 176; title: "LOC_CHECKIN_DAY_3"; credits: 20 }
                    CheckinItem { width: 140; height: 176; title: "LOC_CHECKIN_DAY_4"; credits: 20 }
                }
                Row {
                    spacing: 18
                    CheckinItem { width: 140; height: 176; title: "LOC_CHECKIN_DAY_5"; credits: 30 }
                    CheckinItem { width: 140; height: 176; title: "LOC_CHECKIN_DAY_6"; credits: 30 }
                    CheckinItem { width: 298; height: 176; title: "LOC_CHECKIN_DAY_7"; credits: 100; is_more: true }
                }
            }

            VxButton {
                objectName: "BtnCheckin"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: VxTheme.space_xl
                width: 614
                btn_size: VxBtnConstants.LARGE
                btn_color: VxBtnConstants.COLORFUL
                content: "LOC_CHECKIN_BUTTON"
                font_size: VxTheme.font_button
            }

            // The check-in button's status mark (its left view): loading, or checked.
            Item {
                objectName: "StatusMark"
                width: 44
                height: 36
                visible: false
                Image {
                    id: loadingRing
                    objectName: "TextureLoading"
                    property bool use_parent_material: false
                    width: 36
                    height: 36
                    source: "qrc:/assets/icons/loading_ring.svg"
                    sourceSize: Qt.size(72, 72)
                    RotationAnimation on rotation {
                        from: 0; to: 360; duration: 900
                        loops: Animation.Infinite
                        running: loadingRing.visible
                    }
                }
                Image {
                    objectName: "TextureChecked"
                    width: 36
                    height: 36
                    source: "qrc:/assets/icons/check.svg"
                    sourceSize: Qt.size(72, 72)
                }
            }

            VxBgButton {
                objectName: "BtnClose"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: 60 + VxTheme.space_s
                anchors.rightMargin: VxTheme.space_s
                width: VxTheme.icon_size + 16
                height: VxTheme.icon_size + 16
                texture: "qrc:/assets/icons/close.svg"
            }
        }
    }
}
