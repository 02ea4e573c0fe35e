#pragma once

#include "engine/vx_gltf_reader.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One worker thread that reads glTF files, first come first served. A caller hands a path, the
// object the answer is for and a callback; the callback runs later on the GUI thread as a queued
// call, never inside load(), and the callbacks of several loads run in the order of the calls.
// When the object is gone by then, the callback is dropped. The GUI thread never waits for a
// read.
class VxGltfLoader : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const VxGltfReader::Result&)>;

    static VxGltfLoader& inst();
    ~VxGltfLoader() override;

    void load(const QString& path, QObject* context, Callback callback);

    // The limits of later reads (tests lower them).
    void set_limits(const VxGltfReader::Limits& limits);
    VxGltfReader::Limits limits() const;

    // Reads queued or under way.
    int pending() const;

private:
    explicit VxGltfLoader(QObject* parent);
    struct Job {
        QString path;
        QPointer<QObject> context;
        Callback callback;
        VxGltfReader::Limits limits;
    };
    void run();
    void deliver(Job job, VxGltfReader::Result result);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    VxGltfReader::Limits _limits;
    int _pending = 0;
    bool _stop = false;
    std::thread _thread;
};
