// Makes the viewer's built-in backgrounds: six soft studio backdrops (a radial glow over a
// vertical gradient, a faint floor band and a fine grain), each as a full-size picture
// (app/assets/imgs/background/task_N.jpg, 1080 x 1920) and its list thumbnail
// (thumbnail_N.png, 240 x 426). Deterministic: a rerun writes the same files.
//
//     cmake --build build --target make_backgrounds && build/bin/make_backgrounds [app_dir]
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>

namespace {

struct Backdrop {
    QColor top, bottom, glow;
};

QImage paint(const Backdrop& b, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QLinearGradient base(0, 0, 0, h);
    base.setColorAt(0, b.top);
    base.setColorAt(1, b.bottom);
    p.fillRect(image.rect(), base);
    QRadialGradient glow(QPointF(w * 0.5, h * 0.42), w * 0.85);
    QColor g = b.glow;
    g.setAlphaF(0.55);
    glow.setColorAt(0, g);
    g.setAlphaF(0);
    glow.setColorAt(1, g);
    p.fillRect(image.rect(), glow);
    // A floor band: the lower third darkens gently.
    QLinearGradient floor(0, h * 0.62, 0, h);
    floor.setColorAt(0, QColor(0, 0, 0, 0));
    floor.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(QRectF(0, h * 0.62, w, h * 0.38), floor);
    p.end();
    // Fine grain from a fixed linear congruential sequence, so gradients do not band.
    quint32 seed = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int((seed >> 24) % 7) - 3;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString app_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUORB_SOURCE_DIR "/app");
    const QDir dir(app_dir + QStringLiteral("/assets/imgs/background"));
    const QList<Backdrop> backdrops{
        {QColor("#2B2D42"), QColor("#101018"), QColor("#8D99AE")}, // slate studio
        {QColor("#F4EDE4"), QColor("#CDBFAE"), QColor("#FFFFFF")}, // warm paper
        {QColor("#3A1C71"), QColor("#120A24"), QColor("#D76D77")}, // dusk
        {QColor("#0F3443"), QColor("#06141A"), QColor("#34E89E")}, // teal night
        {QColor("#E0EAFC"), QColor("#A9B8D0"), QColor("#FFFFFF")}, // sky
        {QColor("#42275A"), QColor("#1B1026"), QColor("#F0A35E")}, // amber glow
    };
    for (int i = 0; i < backdrops.size(); ++i) {
        const QString n = QString::number(i + 1);
        const QImage full = paint(backdrops[i], QSize(1080, 1920));
        const QImage thumb = full.scaled(240, 426, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!full.save(dir.filePath(QStringLiteral("task_%1.jpg").arg(n)), "JPEG", 88) ||
            !thumb.save(dir.filePath(QStringLiteral("thumbnail_%1.png").arg(n)), "PNG")) {
            std::fprintf(stderr, "cannot write into %s\n", qPrintable(dir.path()));
            return 1;
        }
    }
    return 0;
}
