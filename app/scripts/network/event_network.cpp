/*
 * Builds the paths and the submission body for the event area and hands the requests to
 * AioNetwork. Calls that take an id run it through path_segment first and go on only with a
 * non-empty segment. submission_body sends nothing itself; its result is meant as the data of
 * apply_event or modify_event_submission.
 */
#include "scripts/network/event_network.h"

#include "scripts/network/aio_network.h"

#include <QJsonArray>
#include <QUrl>

namespace {

VxResponse refused() { return VxResponse(false, 0); }

} // namespace

QString EventNetwork::path_segment(const QString& id) {
    // Percent-encoding leaves dots as they are, so "." and ".." would stay path steps and could
    // lead to another route; they have to be caught before encoding.
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..")) return {};
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QCoro::Task<VxResponse> EventNetwork::get_event_list(int offset, int size, QString sort) {
    // The encoded sort is filled in last: its escapes, such as "%20", would look like place
    // markers to a later arg call.
    const QString path = QStringLiteral("event?offset=%1&size=%2&sort=%3")
                             .arg(offset)
                             .arg(size)
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(sort)));
    return AioNetwork::api_get_request(path);
}

QCoro::Task<VxResponse> EventNetwork::event_detail(QString id) {
    const QString segment = path_segment(id);
    if (segment.isEmpty()) co_return refused();
    co_return co_await AioNetwork::api_get_request(QStringLiteral("event/") + segment);
}

QCoro::Task<VxResponse> EventNetwork::apply_event(QString id, QJsonObject data) {
    const QString segment = path_segment(id);
    if (segment.isEmpty()) co_return refused();
    co_return co_await AioNetwork::api_post_request(QStringLiteral("event/%1/submission").arg(segment), data);
}

QCoro::Task<VxResponse> EventNetwork::modify_event_submission(QString id, QJsonObject data) {
    const QString segment = path_segment(id);
    if (segment.isEmpty()) co_return refused();
    co_return co_await AioNetwork::api_put_request(QStringLiteral("event/submission/") + segment, data);
}

QCoro::Task<VxResponse> EventNetwork::get_my_submission(QString id) {
    const QString segment = path_segment(id);
    if (segment.isEmpty()) co_return refused();
    co_return co_await AioNetwork::api_get_request(QStringLiteral("event/%1/my-submission").arg(segment));
}

QJsonObject EventNetwork::submission_body(const QList<Component>& components, bool ask_email, const QString& email,
                                          bool ask_detail, const QString& detail) {
    QJsonObject data;
    // A field the event asks for is inserted even when trimming leaves it empty; one not asked for
    // has no key at all.
    if (ask_email) data.insert(QStringLiteral("email"), email.trimmed());
    if (ask_detail) data.insert(QStringLiteral("detail"), detail.trimmed());
    QJsonArray parts;
    QStringList tasks;
    // The index counts components of other types too: for "model", "text", "image" the two parts
    // sent carry 0 and 2.
    for (int index = 0; index < components.size(); ++index) {
        const Component& c = components[index];
        if (c.type == QLatin1String("model")) {
            QJsonArray ids;
            for (const QString& id : c.task_ids) {
                if (id.isEmpty()) continue;
                ids.append(id);
                // Repeats stay in the component's own list but not in the overall one: components
                // with A, B and B, C give tasks A, B, C.
                if (!tasks.contains(id)) tasks.append(id);
            }
            // A model component without usable ids still sends its part, with an empty "tasks"
            // list; image components behave alike.
            parts.append(QJsonObject{{"index", index}, {"type", "model"}, {"tasks", ids}});
        } else if (c.type == QLatin1String("image")) {
            QJsonArray urls;
            for (const QString& url : c.image_urls)
                if (!url.isEmpty()) urls.append(url);
            parts.append(QJsonObject{{"index", index}, {"type", "image"}, {"images", urls}});
        }
    }
    data.insert(QStringLiteral("components"), parts);
    return QJsonObject{{"data", data}, {"tasks", QJsonArray::fromStringList(tasks)}};
}
