/*
 * Builds a small hidden item for each picture, layout and shader file, then reveals them one frame
 * at a time and frees them all. on_attach finds the viewport, and load_shader marks the pass as
 * running and starts _run, a coroutine that carries it to the end. The items are held through
 * QPointers because they may be destroyed between frames.
 */
#include "prefab/pre_shader.h"

#include "engine/vx_frame_clock.h"

#include <QQuickWindow>
#include "engine/vx_layout_loader.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

PreShader::PreShader(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void PreShader::on_attach() {
    set_frame_enabled(false);
    _viewport = vx::find_node<QQuickItem>(this, QStringLiteral("ShaderPre"));
    if (_viewport) _viewport->setVisible(false);
}

QStringList PreShader::collect_images(const QStringList& folders) {
    QStringList out;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (IMAGE_EXTENSIONS.contains(QFileInfo(file).suffix().toLower())) out.append(file);
        }
    }
    // Directory iteration promises no order; sorting makes the warm-up order repeatable.
    out.sort();
    return out;
}

QQuickItem* PreShader::_make(const QByteArray& qml) {
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) return nullptr;
    QQmlComponent component(engine);
    component.setData(qml, QUrl());
    QObject* object = component.create();
    auto* item = qobject_cast<QQuickItem*>(object);
    // create() hands ownership to the caller, so an object that is not an item must be deleted
    // here; deleting null does nothing.
    if (!item) delete object;
    return item;
}

void PreShader::load_shader(const QStringList& folders, const QStringList& layouts,
                            const QStringList& shader_files) {
    if (_running) return;
    // Set before the call because the coroutine runs at once up to its first wait.
    _running = true;
    _run(folders, layouts, shader_files);
}

// The lists are taken by value: the coroutine outlives the call, and references to the caller's
// lists could dangle after the first wait.
QCoro::Task<> PreShader::_run(QStringList folders, QStringList layouts, QStringList shader_files) {
    QPointer<PreShader> self(this);
    // Without a ShaderPre node this item itself hosts the quads, and is itself shown and then
    // hidden.
    QQuickItem* host = _viewport ? _viewport.data() : this;
    host->setVisible(true);
    QList<QPointer<QQuickItem>> quads;

    auto place = [&quads, host](QQuickItem* item) {
        if (!item) return;
        const int index = int(quads.size());
        // Integer division gives the row: index 17 lands in column 2 of row 1, at (32, 16).
        item->setPosition(QPointF((index % ROW) * QUAD, (index / ROW) * QUAD));
        item->setSize(QSizeF(QUAD, QUAD));
        item->setVisible(false);
        item->setParent(host);
        vx::add_child(host, item);
        quads.append(item);
    };

    for (const QString& file : collect_images(folders)) {
        // Synchronous loading makes the picture ready once its source is set, before its quad is
        // revealed.
        if (QQuickItem* image = _make("import QtQuick\nImage { asynchronous: false }")) {
            image->setProperty("source", QUrl::fromLocalFile(file));
            place(image);
        }
    }
    for (const QString& layout : layouts) {
        QQuickItem* item = VxLayoutLoader::for_engine(qmlEngine(this))->instantiate(layout);
        if (!item) continue;
        if (VxNode* node = VxNode::of(item)) node->set_processing_enabled(false);
        place(item);
    }
    for (const QString& shader : shader_files) {
        if (QQuickItem* effect = _make("import QtQuick\nShaderEffect {}")) {
            // A resource path such as ":/fx/a.qsb" becomes "qrc:/fx/a.qsb", the URL form QML
            // needs.
            const QUrl url = shader.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + shader)
                                                                 : QUrl::fromUserInput(shader);
            effect->setProperty("fragmentShader", url);
            place(effect);
        }
    }

    // One new quad per frame, so each compiles in a frame of its own.
    for (const auto& quad : std::as_const(quads)) {
        if (quad) quad->setVisible(true);
        co_await VxFrameClock::inst().wait_frames(1);
        if (!self) co_return;
    }
    co_await VxFrameClock::inst().wait_frames(2);
    if (!self) co_return;
    for (const auto& quad : std::as_const(quads))
        if (quad) vx::free_node(quad);
    host->setVisible(false);
    // Cleared before the signal, so a listener may start the next warm-up from its slot.
    _running = false;
    emit all_shaders_compiled();
}
