// quorb-fake-service: the loopback fake for local runs.
//   --port N     listen on 127.0.0.1:N (0: a free port)
//   --data DIR   serve content-network and static files from DIR/cdn/v1/... and DIR/static/...
//   --encoding E compress JSON answers with br, gzip, deflate or identity (default br)
//   --seed-tasks start with finished model tasks for the first user: textured, Z8, and for the
//                animation flow a rigged, an unrigged and a Z8 one
//   --sample-models N  N finished models of the first user to sign in (default 0)
// Prints "listening on http://127.0.0.1:PORT" once it accepts connections; logs requests to
// stderr. The task clock follows real time.

#include "fake_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorb-fake-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback fake of the service"));
    parser.addHelpOption();
    const QCommandLineOption port_option(QStringLiteral("port"), QStringLiteral("port (0: a free one)"),
                                         QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption data_option(QStringLiteral("data"), QStringLiteral("data directory"),
                                         QStringLiteral("DIR"));
    const QCommandLineOption encoding_option(QStringLiteral("encoding"),
                                             QStringLiteral("answer encoding: br, gzip, deflate, identity"),
                                             QStringLiteral("E"), QStringLiteral("br"));
    const QCommandLineOption seed_option(QStringLiteral("seed-tasks"),
                                         QStringLiteral("start with finished models for the first user (textured, Z8; rigged, unrigged, Z8)"));
    const QCommandLineOption models_option(QStringLiteral("sample-models"),
                                           QStringLiteral("finished models of the first user to sign in"),
                                           QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({port_option, data_option, encoding_option, seed_option, models_option});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(port_option).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "invalid --port\n");
        return 2;
    }
    fake::FakeService service;
    service.set_log_requests(true);
    if (parser.isSet(data_option))
        service.set_data_dir(parser.value(data_option));
    const QString encoding = parser.value(encoding_option);
    if (encoding == QLatin1String("br"))
        service.set_answer_encoding(fake::Reply::Encoding::br);
    else if (encoding == QLatin1String("gzip"))
        service.set_answer_encoding(fake::Reply::Encoding::gzip);
    else if (encoding == QLatin1String("deflate"))
        service.set_answer_encoding(fake::Reply::Encoding::deflate);
    else if (encoding != QLatin1String("identity")) {
        std::fprintf(stderr, "invalid --encoding\n");
        return 2;
    }
    if (!service.start(quint16(port)))
        return 1;
    if (parser.isSet(seed_option)) {
        for (const QString& id : service.seed_tasks())
            std::fprintf(stderr, "seeded task %s\n", qPrintable(id));
    }
    // The first identity to sign in becomes "user-1" and takes these over.
    const int models = parser.value(models_option).toInt();
    for (int i = 0; i < models; ++i) {
        const QString id = service.create_task(
            {{QStringLiteral("task_type"), QStringLiteral("image_to_model")},
             {QStringLiteral("image"), QStringLiteral("https://images.example/sample-%1.png").arg(i)}},
            QStringLiteral("user-1"));
        service.set_task_status(id, QStringLiteral("success"), 100);
    }

    // Tasks advance with the wall clock.
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer clock;
    qint64 last = 0;
    QObject::connect(&clock, &QTimer::timeout, &service, [&] {
        const qint64 now = elapsed.elapsed();
        service.advance_tasks(double(now - last) / 1000.0);
        last = now;
    });
    clock.start(200);

    std::printf("listening on %s\n", qPrintable(service.base_url()));
    std::fflush(stdout);
    return app.exec();
}
