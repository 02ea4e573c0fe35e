#include "engine/vx_gltf_loader.h"

#include <QCoreApplication>
#include <QPointer>

VxGltfLoader& VxGltfLoader::inst() {
    // Owned by the application object, so the worker is stopped and joined before Qt goes.
    static QPointer<VxGltfLoader> loader;
    if (!loader) loader = new VxGltfLoader(QCoreApplication::instance());
    return *loader;
}

VxGltfLoader::VxGltfLoader(QObject* parent) : QObject(parent) {
    _thread = std::thread([this] { run(); });
}

VxGltfLoader::~VxGltfLoader() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _jobs.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void VxGltfLoader::set_limits(const VxGltfReader::Limits& limits) {
    std::lock_guard lock(_mutex);
    _limits = limits;
}

VxGltfReader::Limits VxGltfLoader::limits() const {
    std::lock_guard lock(_mutex);
    return _limits;
}

int VxGltfLoader::pending() const {
    std::lock_guard lock(_mutex);
    return _pending;
}

void VxGltfLoader::load(const QString& path, QObject* context, Callback callback) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({path, context, std::move(callback), _limits});
        ++_pending;
    }
    _wake.notify_one();
}

void VxGltfLoader::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_stop) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        VxGltfReader::Result result = VxGltfReader::read(job.path, job.limits);
        // Every answer goes through this object's queue, so they keep the order of the reads;
        // the caller is looked at on the GUI thread only.
        QMetaObject::invokeMethod(
            this, [this, job = std::move(job), result = std::move(result)]() mutable { deliver(std::move(job), std::move(result)); },
            Qt::QueuedConnection);
    }
}

void VxGltfLoader::deliver(Job job, VxGltfReader::Result result) {
    {
        std::lock_guard lock(_mutex);
        --_pending;
    }
    if (job.context && job.callback) job.callback(result);
}
