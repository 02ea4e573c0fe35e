// What the texture flows need of the fake: the real type of every upload beside the format its
// grant declared, and a Z8 model whose input picture has a long signed address.

#include "fake_service.h"
#include "fake_service_impl.h"

#include <QCryptographicHash>

namespace fake {

namespace {

// The type the bytes' signature names.
QString sniff_type(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff")) return QStringLiteral("jpeg");
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return QStringLiteral("webp");
    if (bytes.startsWith("GIF8")) return QStringLiteral("gif");
    return {};
}

} // namespace

void FakeService::Impl::note_upload_type(const QString& key, const QByteArray& bytes) {
    const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
    upload_types.append({key, dot < 0 ? QString() : key.mid(dot + 1), sniff_type(bytes)});
}

QList<FakeService::UploadType> FakeService::upload_types() const { return _d->upload_types; }

QString FakeService::signed_input_address() const {
    // A signed URL as object storage hands them out: expiry, credential and a long signature.
    const QByteArray signature = QCryptographicHash::hash("z8-input", QCryptographicHash::Sha512).toHex();
    return cdn_base() + QStringLiteral("/img/z8_input_512x512.png?x-oss-expires=1893456000"
                                       "&x-oss-credential=FAKEKEY%2F20260311%2Ffake-region%2Foss%2Faliyun_v4_request"
                                       "&x-oss-signature=")
           + QString::fromLatin1(signature + signature);
}

QString FakeService::seed_z8_signed_input(const QString& user_id) {
    const QString id = create_task(QJsonObject{{"task_type", "image_to_model"},
                                               {"image", signed_input_address()},
                                               {"model_version", "Z8-20260311"}},
                                   user_id);
    if (!id.isEmpty()) set_task_status(id, QStringLiteral("success"));
    return id;
}

} // namespace fake
