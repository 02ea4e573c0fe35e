import QtQuick
import Quorb

// The look of a check-in day: a rounded tile with the day on top, the coin in the middle and
// the credits below; a dark mask with a check mark once the day is done; a burst of small coins
// when today's check-in lands.
Item {
    id: skin
    anchors.fill: parent
    readonly property var tile: parent

    BorderImage {
        id: bg
        objectName: "TextureBg"
        anchors.fill: parent
        border { left: 24; right: 24; top: 24; bottom: 24 }
        source: "qrc:/assets/imgs/checkin/bg-normal.svg"
        property color modulate: "white"
        layer.enabled: !Qt.colorEqual(modulate, "white")
        layer.effect: ShaderEffect {
            property color tint: bg.modulate
            fragmentShader: "qrc:/assets/shaders/modulate.frag.qsb"
        }
    }

    VxLabel {
        objectName: "LabelTitle"
        anchors.top: parent.top
        anchors.topMargin: 14
        anchors.horizontalCenter: parent.horizontalCenter
        font_size: VxTheme.font_caption
        font_weight: VxTheme.weight_medium
        color: VxTheme.text_secondary
    }

    Image {
        id: coin
        objectName: "TextureCoin"
        anchors.centerIn: parent
        width: skin.tile && skin.tile.is_more ? 96 : 60
        height: 60
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/imgs/checkin/icon-coin.png"
    }

    VxLabel {
        objectName: "LabelCredits"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        font_size: VxTheme.font_small
        font_weight: VxTheme.weight_bold
        color: VxTheme.gold
    }

    BorderImage {
        id: mask
        objectName: "TextureMask"
        anchors.fill: parent
        visible: false
        border { left: 24; right: 24; top: 24; bottom: 24 }
        source: "qrc:/assets/imgs/common/bg-white-24.png"
        property color modulate: "#00000000"
        layer.enabled: true
        layer.effect: ShaderEffect {
            property color tint: mask.modulate
            fragmentShader: "qrc:/assets/shaders/modulate.frag.qsb"
        }
    }
    Image {
        anchors.centerIn: parent
        width: 56
        height: 56
        visible: mask.visible
        opacity: Math.min(1, mask.modulate.a * 2)
        source: "qrc:/assets/icons/check.svg"
        sourceSize: Qt.size(112, 112)
    }

    // A few coins flying out of the tile's coin.
    Item {
        id: particles
        objectName: "CoinParticles"
        width: 32
        height: 32
        z: 10
        property real t: 0
        function burst() { burstAnim.restart() }

        NumberAnimation {
            id: burstAnim
            target: particles
            property: "t"
            from: 0
            to: 1
            duration: 700
            easing.type: Easing.OutCubic
        }
        Repeater {
            model: 8
            Image {
                required property int index
                readonly property real angle: index * Math.PI / 4 + 0.3
                width: 12
                height: 12
                x: particles.width / 2 - width / 2 + Math.cos(angle) * 44 * particles.t
                y: particles.height / 2 - height / 2 + Math.sin(angle) * 44 * particles.t - 18 * particles.t
                visible: particles.t > 0 && particles.t < 1
                opacity: 1 - particles.t
                source: "qrc:/assets/imgs/checkin/icon-coin.png"
            }
        }
    }

    SequentialAnimation {
        objectName: "Anim_Scale"
        NumberAnimation { target: skin.tile; property: "scale"; from: 1; to: 1.12; duration: 160; easing.type: Easing.OutQuad }
        NumberAnimation { target: skin.tile; property: "scale"; to: 1; duration: 240; easing.type: Easing.OutBack }
    }
}
