#include "platform/device_id/desktop_device_id.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QSysInfo>
#include <QUuid>

DesktopDeviceId::DesktopDeviceId(QString fallback_file) : _fallback_file(std::move(fallback_file)) {}

QString DesktopDeviceId::device_id() {
    if (!_id.isEmpty()) return _id;
    QByteArray seed = QSysInfo::machineUniqueId();
    if (seed.isEmpty() && !_fallback_file.isEmpty()) {
        QFile file(_fallback_file);
        if (file.open(QIODevice::ReadOnly)) seed = file.readAll().trimmed();
    }
    if (seed.isEmpty()) {
        seed = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        if (!_fallback_file.isEmpty()) {
            QSaveFile file(_fallback_file);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(seed);
                file.commit();
            }
        }
    }
    _id = QString::fromLatin1(
        QCryptographicHash::hash("quorb-device:" + seed, QCryptographicHash::Sha256).toHex().left(32));
    return _id;
}
