import QtQuick
import QtQuick.Shapes

// The small loading spinner of buttons: an arc turning once every 0.9 s, tinted by `color`.
Item {
    id: spinner
    property color color: "#ffffff"
    width: 32
    height: 32
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined

    Shape {
        anchors.fill: parent
        RotationAnimation on rotation {
            from: 0; to: 360; duration: 900; loops: Animation.Infinite
        }
        ShapePath {
            strokeColor: spinner.color
            strokeWidth: 4
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: 16; centerY: 16; radiusX: 12; radiusY: 12
                startAngle: 0; sweepAngle: 270
            }
        }
    }
}
