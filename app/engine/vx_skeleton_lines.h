#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVector3D>

#include <utility>


// The skeleton of a skinned model drawn as lines from each joint to its parent joint, over the
// model: Quick 3D 6.4 cannot switch a material's depth test off, so the lines live in an overlay
// View3D above the viewer's view, whose camera follows the viewer's camera. The overlay's root
// takes the scene transform of `space` (the node that holds the lines in the model's scene:
// its visibility shows and hides them), and joint positions are mapped from the scene into that
// node's space, so the lines sit on the bones under any scaled or moved parent.
class VxSkeletonLines {
public:
    struct Joint {
        QPointer<QObject> node;
        int parent = -1; // index into the joints, -1 for a root
        QString name;
    };

    // `view`: the viewer's View3D item; `camera`: its camera. Builds one line node
    // ("line_" + joint name, properties "bone_idx" and "parent_bone_idx") per joint that has a
    // parent.
    VxSkeletonLines(QObject* space, QQuickItem* view, QObject* camera, QList<Joint> joints);
    ~VxSkeletonLines();
    VxSkeletonLines(const VxSkeletonLines&) = delete;
    VxSkeletonLines& operator=(const VxSkeletonLines&) = delete;

    // The joints of the first skin found under `root` (its built nodes, parents within the skin).
    static QList<Joint> joints_of(QObject* root);

    // Once a frame: when the space node is shown, rebuilds every line from its joints' current
    // poses and puts the overlay's camera on the viewer's; else hides the overlay. False when
    // the space node or the joints are gone (nothing more to draw).
    bool update();

    QObject* space() const { return _space; }
    QQuickItem* overlay() const { return _overlay; }
    QList<QObject*> line_nodes() const;
    // Each line's ends in the space node's coordinates, as last built.
    QList<std::pair<QVector3D, QVector3D>> segments() const;

private:
    QPointer<QObject> _space;
    QPointer<QObject> _camera;
    QPointer<QQuickItem> _overlay;
    QPointer<QObject> _overlay_camera, _overlay_root;
    QList<Joint> _joints;
    struct Line {
        QPointer<QObject> model;
        QPointer<QObject> geometry;
        int bone = -1;
        int parent = -1;
        QVector3D a, b;
    };
    QList<Line> _lines;
};
