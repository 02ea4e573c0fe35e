#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

class QQmlComponent;
class QQuickItem;

// Layout resources: a layout path such as "scenes/startup/startup" names the QML file
// <base>/scenes/startup/startup.qml (base qrc:/ in the app; tests point it at their fixtures).
// load() compiles a layout on Qt's loader thread (QQmlComponent::Asynchronous) and keeps it;
// status() and progress() answer per path, so the scene preloader can poll once a frame.
// instantiate() builds a layout into an item tree through a QQmlIncubator, the root being the
// page or widget class the layout names, and then readies the tree (on_ready children first).
class VxLayoutLoader : public QObject {
    Q_OBJECT
public:
    enum class Status { None, Loading, Loaded, Failed };
    Q_ENUM(Status)

    // The app's loader: the first one made (vx::prepare_qml_engine makes one per engine, so it
    // is the loader of the app's engine); when there is none yet, one with an engine of its own.
    static VxLayoutLoader& inst();
    // The loader of an engine, created on first use (in-place layouts find theirs here).
    static VxLayoutLoader* for_engine(QQmlEngine* engine);
    // The loader of `engine`, or the app's loader when there is no engine (items built outside QML).
    static VxLayoutLoader& of(QQmlEngine* engine);

    // A loader for `engine` (not owned). The engine must outlive it.
    explicit VxLayoutLoader(QQmlEngine* engine, QObject* parent = nullptr);
    ~VxLayoutLoader() override;

    QQmlEngine* engine() const { return _engine; }

    // Where layout paths resolve; a trailing "/" is added. Clears the loaded layouts.
    void set_base_url(const QUrl& base);
    QUrl base_url() const { return _base; }
    QUrl url_of(const QString& path) const;

    // Starts a threaded load; nothing when the path is already loading or loaded. False when
    // the load cannot start (an empty or absolute path, or one that leaves the base).
    bool load(const QString& path);
    Status status(const QString& path) const;
    // 0..1 while loading, 1 once loaded or failed, 0 when never asked for.
    double progress(const QString& path) const;
    QString error_string(const QString& path) const;
    QQmlComponent* component(const QString& path) const;
    // Forgets a loaded layout (the next load compiles it again).
    void release(const QString& path);

    // Builds a layout into a new item tree (loading it now when it is not loaded yet). The
    // properties are set before the tree completes. With `ready`, the built tree is readied.
    // The caller owns the result; nullptr (and a console line) on failure.
    QQuickItem* instantiate(const QString& path, const QVariantMap& initial_properties = {},
                            bool ready = true);
    // The same for a layout whose root is not an item (a Quick 3D node or material); nothing is
    // readied. The caller owns the result.
    QObject* instantiate_object(const QString& path, const QVariantMap& initial_properties = {});

signals:
    void status_changed(const QString& path, VxLayoutLoader::Status status);

private:
    struct Entry {
        QQmlComponent* component = nullptr;
        Status status = Status::None;
    };
    static bool valid_path(const QString& path);
    void watch(const QString& path, QQmlComponent* component);
    void settle(const QString& path);

    QPointer<QQmlEngine> _engine;
    QUrl _base;
    QHash<QString, Entry> _entries;
};
