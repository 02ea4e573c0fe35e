#pragma once

#include "engine/vx_node.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Shader warm-up: shows every picture of some folders, every given layout and a quad per given
// shader file for one frame each inside its off-screen viewport (`ShaderPre`), so that their
// textures upload and their pipelines compile before the user meets them; then it frees them
// and sends all_shaders_compiled. The start-up layout holds one (`Preshader`) that nothing
// starts: Qt Quick compiles its 2D pipelines cheaply on first use, and the 3D materials warm
// with the scene preloader's instances.
//
// Shader files are Qt shader packs (.qsb) of 2D effects; each becomes a ShaderEffect quad.
class PreShader : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QStringList IMAGE_EXTENSIONS = {
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("webp"), QStringLiteral("bmp"), QStringLiteral("tga")};
    // Quads per row in the viewport.
    static constexpr int ROW = 15;
    static constexpr int QUAD = 16;

    explicit PreShader(QQuickItem* parent = nullptr);

    // Starts the warm-up; ignored while one runs.
    Q_INVOKABLE void load_shader(const QStringList& folders, const QStringList& layouts,
                                 const QStringList& shader_files);
    bool is_running() const { return _running; }

    // Every picture under the folders (recursively), by extension, sorted.
    static QStringList collect_images(const QStringList& folders);

    void on_attach() override;

signals:
    void all_shaders_compiled();

private:
    QCoro::Task<> _run(QStringList folders, QStringList layouts, QStringList shader_files);
    QQuickItem* _make(const QByteArray& qml);

    bool _running = false;
    QPointer<QQuickItem> _viewport;
};
