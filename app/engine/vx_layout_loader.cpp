/*
 * Turns layout paths into compiled QML components, cached per path, and builds object trees from
 * them. load() starts an asynchronous compile, settle() copies the component's state into the
 * entry and emits status_changed, and instantiate_object() compiles on the spot when the cache has
 * no loaded entry. A static map finds the loader of an engine and a static pointer holds the
 * default one; the constructor fills in both. Components have no QObject parent, so code that
 * drops an entry must also free its component.
 */
#include "engine/vx_layout_loader.h"

#include "engine/vx_node.h"
#include "engine/vx_qml.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>

namespace {

QHash<QQmlEngine*, VxLayoutLoader*>& loaders() {
    static QHash<QQmlEngine*, VxLayoutLoader*> map;
    return map;
}

QString errors_of(const QList<QQmlError>& errors) {
    QStringList lines;
    for (const QQmlError& e : errors)
        lines << e.toString();
    return lines.join(QStringLiteral("; "));
}

// A QPointer, so it reads null once that loader is destroyed, and the next loader constructed
// takes its place.
QPointer<VxLayoutLoader>& primary() {
    static QPointer<VxLayoutLoader> loader;
    return loader;
}

} // namespace

VxLayoutLoader& VxLayoutLoader::inst() {
    if (!primary()) {
        auto* engine = new QQmlEngine();
        vx::prepare_qml_engine(*engine); // makes the engine's loader
    }
    return *primary();
}

VxLayoutLoader* VxLayoutLoader::for_engine(QQmlEngine* engine) {
    if (!engine) return nullptr;
    if (VxLayoutLoader* loader = loaders().value(engine)) return loader;
    // The engine is the parent, so the loader dies with it; the constructor puts it in loaders(),
    // where the next call finds it.
    return new VxLayoutLoader(engine, engine);
}

VxLayoutLoader& VxLayoutLoader::of(QQmlEngine* engine) {
    return engine ? *for_engine(engine) : inst();
}

VxLayoutLoader::VxLayoutLoader(QQmlEngine* engine, QObject* parent)
    : QObject(parent), _engine(engine), _base(QStringLiteral("qrc:/")) {
    if (engine && !loaders().contains(engine)) loaders().insert(engine, this);
    if (!primary()) primary() = this;
}

VxLayoutLoader::~VxLayoutLoader() {
    // Searched by value because the key may be gone: when the engine deletes this loader as its
    // child, the QPointer _engine has already been cleared.
    for (auto it = loaders().begin(); it != loaders().end();) {
        if (it.value() == this)
            it = loaders().erase(it);
        else
            ++it;
    }
    for (const Entry& e : std::as_const(_entries))
        delete e.component;
}

void VxLayoutLoader::set_base_url(const QUrl& base) {
    QString text = base.toString();
    // QUrl::resolved() replaces whatever follows the last slash: against qrc:/ui the path a/b
    // would give qrc:/a/b.qml, against qrc:/ui/ it gives qrc:/ui/a/b.qml.
    if (!text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
    _base = QUrl(text);
    // Entries are keyed by path, not URL, so components from the old base would otherwise answer
    // for the new one.
    for (const Entry& e : std::as_const(_entries))
        delete e.component;
    _entries.clear();
}

bool VxLayoutLoader::valid_path(const QString& path) {
    // A colon could make the path a URL with its own scheme. The .. test compares whole segments,
    // so a/../b is refused while a..b passes.
    return !path.isEmpty() && !path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1Char(':')) &&
           !path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

QUrl VxLayoutLoader::url_of(const QString& path) const {
    return _base.resolved(QUrl(path + QStringLiteral(".qml")));
}

bool VxLayoutLoader::load(const QString& path) {
    if (!valid_path(path) || !_engine) {
        qWarning().noquote() << QStringLiteral("VxLayoutLoader: cannot load layout \"%1\"").arg(path);
        return false;
    }
    Entry& entry = _entries[path];
    // A failed entry falls through and is compiled again. True means that a load exists, not that
    // it will succeed.
    if (entry.status == Status::Loading || entry.status == Status::Loaded) return true;
    delete entry.component;
    entry.component = new QQmlComponent(_engine, url_of(path), QQmlComponent::Asynchronous);
    entry.status = Status::Loading;
    watch(path, entry.component);
    // A layout the engine has compiled before is ready at once.
    settle(path);
    return true;
}

void VxLayoutLoader::watch(const QString& path, QQmlComponent* component) {
    // Captures the path, not the component: settle() looks up the current entry, so a signal
    // arriving after release() finds nothing to change.
    connect(component, &QQmlComponent::statusChanged, this, [this, path] { settle(path); });
}

void VxLayoutLoader::settle(const QString& path) {
    auto it = _entries.find(path);
    if (it == _entries.end() || !it->component) return;
    Status next = Status::Loading;
    switch (it->component->status()) {
    case QQmlComponent::Ready:
        next = Status::Loaded;
        break;
    case QQmlComponent::Loading:
        next = Status::Loading;
        break;
    case QQmlComponent::Error:
    case QQmlComponent::Null:
        next = Status::Failed;
        break;
    }
    if (next == it->status) return;
    // Stored before the signal, so listeners that ask status() see the new state. The iterator
    // must not be used after the emit, since a listener may change _entries.
    it->status = next;
    if (next == Status::Failed) {
        qWarning().noquote() << QStringLiteral("VxLayoutLoader: layout \"%1\" failed: %2")
                                    .arg(path, errors_of(it->component->errors()));
    }
    emit status_changed(path, next);
}

VxLayoutLoader::Status VxLayoutLoader::status(const QString& path) const {
    return _entries.value(path).status;
}

double VxLayoutLoader::progress(const QString& path) const {
    const Entry e = _entries.value(path);
    switch (e.status) {
    case Status::None:
        return 0.0;
    case Status::Loading:
        return e.component ? e.component->progress() : 0.0;
    default:
        return 1.0;
    }
}

QString VxLayoutLoader::error_string(const QString& path) const {
    const Entry e = _entries.value(path);
    return e.component ? errors_of(e.component->errors()) : QString();
}

QQmlComponent* VxLayoutLoader::component(const QString& path) const {
    return _entries.value(path).component;
}

void VxLayoutLoader::release(const QString& path) {
    const Entry e = _entries.take(path);
    // Deferred because a status_changed listener may call this while the component's own signal is
    // still being delivered.
    if (e.component) e.component->deleteLater();
}

QObject* VxLayoutLoader::instantiate_object(const QString& path, const QVariantMap& initial_properties) {
    if (!valid_path(path) || !_engine) {
        qWarning().noquote() << QStringLiteral("VxLayoutLoader: cannot build layout \"%1\"").arg(path);
        return nullptr;
    }
    // No reference into _entries is held across settle(): its status_changed listeners may load
    // or release layouts, which moves or frees the entries.
    const Entry held = _entries.value(path);
    QPointer<QQmlComponent> component = held.component;
    if (held.status != Status::Loaded) {
        // Not loaded (or still loading on the loader thread): compile it now. A synchronous
        // component of a URL that is loading waits for that load instead of starting another.
        delete held.component;
        component = new QQmlComponent(_engine, url_of(path), QQmlComponent::PreferSynchronous);
        // Entered as Loading so that settle() sees a change and reports the outcome to listeners.
        _entries.insert(path, {component, Status::Loading});
        watch(path, component);
        settle(path);
        // A listener that released the layout leaves the component to this build; one that
        // cleared the loader has freed it.
        if (!component) {
            qWarning().noquote()
                << QStringLiteral("VxLayoutLoader: layout \"%1\" was dropped while it loaded").arg(path);
            return nullptr;
        }
        if (!component->isReady()) {
            if (component->isLoading()) {
                qWarning().noquote()
                    << QStringLiteral("VxLayoutLoader: layout \"%1\" is not ready").arg(path);
            }
            return nullptr; // a failure has been reported by settle()
        }
    }

    QQmlIncubator incubator(QQmlIncubator::Synchronous);
    if (!initial_properties.isEmpty()) incubator.setInitialProperties(initial_properties);
    component->create(incubator);
    if (!incubator.isReady()) {
        qWarning().noquote() << QStringLiteral("VxLayoutLoader: building layout \"%1\" failed: %2")
                                    .arg(path, errors_of(incubator.errors()));
        incubator.clear();
        return nullptr;
    }
    QObject* object = incubator.object();
    // Once ready, the object outlives the local incubator. C++ ownership keeps the JavaScript
    // garbage collector from deleting it before the caller does.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

QQuickItem* VxLayoutLoader::instantiate(const QString& path, const QVariantMap& initial_properties,
                                        bool ready) {
    QObject* object = instantiate_object(path, initial_properties);
    if (!object) return nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qWarning().noquote()
            << QStringLiteral("VxLayoutLoader: layout \"%1\" has no item as its root").arg(path);
        delete object;
        return nullptr;
    }
    // on_ready() runs here while the root has no parent item, so before on_attach(); a later
    // vx::add_child() does not repeat it.
    if (ready) vx::ready_tree(item);
    return item;
}
