#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The look a VxTexture draws its picture with: rounded corners ("rounded", the covers' shader),
// the frosted glass of placeholders ("frosted_glass"), or the featured covers' light through a
// normal map ("featured_light": the parameter "normal_tex", a QImage, and the global
// CoverOffset). A material may be shared by several textures; each redraws when it changes.
// Parameters the shaders do not use ("base_size", "t_size") are kept, so callers can pass them
// uniformly.
class VxMaterial : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Shader shader READ shader WRITE set_shader NOTIFY changed)
    Q_PROPERTY(qreal corner_radius READ corner_radius WRITE set_corner_radius NOTIFY changed)
    Q_PROPERTY(qreal noise_scale READ noise_scale WRITE set_noise_scale NOTIFY changed)
    Q_PROPERTY(qreal noise_intensity READ noise_intensity WRITE set_noise_intensity NOTIFY changed)
    Q_PROPERTY(QColor frosted_color READ frosted_color WRITE set_frosted_color NOTIFY changed)
public:
    enum Shader { ROUNDED, FROSTED_GLASS, NORMAL_LIGHT };
    Q_ENUM(Shader)

    explicit VxMaterial(QObject* parent = nullptr) : QObject(parent) {}

    // The frosted material of the image view: noise 4.0 and 0.6, a 0.9 grey at half alpha.
    static VxMaterial* make_frosted(qreal corner_radius, QObject* parent);

    Shader shader() const { return _shader; }
    void set_shader(Shader shader);
    qreal corner_radius() const { return _corner_radius; }
    void set_corner_radius(qreal radius);
    qreal noise_scale() const { return _noise_scale; }
    void set_noise_scale(qreal v);
    qreal noise_intensity() const { return _noise_intensity; }
    void set_noise_intensity(qreal v);
    QColor frosted_color() const { return _frosted_color; }
    void set_frosted_color(const QColor& c);

    // A shader parameter by name: the named properties above, or kept for the caller.
    Q_INVOKABLE void set_shader_parameter(const QString& name, const QVariant& value);
    Q_INVOKABLE QVariant get_shader_parameter(const QString& name) const;
    // The normal map of NORMAL_LIGHT ("normal_tex"); a null image draws the picture unlit.
    QImage normal_tex() const { return _normal_tex; }

signals:
    void changed();

private:
    Shader _shader = ROUNDED;
    qreal _corner_radius = 0;
    qreal _noise_scale = 4.0;
    qreal _noise_intensity = 0.6;
    QColor _frosted_color = QColor::fromRgbF(0.9f, 0.9f, 0.9f, 0.5f);
    QVariantMap _extra;
    QImage _normal_tex;
};
