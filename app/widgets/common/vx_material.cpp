#include "widgets/common/vx_material.h"

VxMaterial* VxMaterial::make_frosted(qreal corner_radius, QObject* parent) {
    auto* m = new VxMaterial(parent);
    m->_shader = FROSTED_GLASS;
    m->_corner_radius = corner_radius;
    return m;
}

void VxMaterial::set_shader(Shader shader) {
    if (_shader == shader) return;
    _shader = shader;
    emit changed();
}

void VxMaterial::set_corner_radius(qreal radius) {
    if (_corner_radius == radius) return;
    _corner_radius = radius;
    emit changed();
}

void VxMaterial::set_noise_scale(qreal v) {
    if (_noise_scale == v) return;
    _noise_scale = v;
    emit changed();
}

void VxMaterial::set_noise_intensity(qreal v) {
    if (_noise_intensity == v) return;
    _noise_intensity = v;
    emit changed();
}

void VxMaterial::set_frosted_color(const QColor& c) {
    if (_frosted_color == c) return;
    _frosted_color = c;
    emit changed();
}

void VxMaterial::set_shader_parameter(const QString& name, const QVariant& value) {
    if (name == QLatin1String("corner_radius")) set_corner_radius(value.toReal());
    else if (name == QLatin1String("noise_scale")) set_noise_scale(value.toReal());
    else if (name == QLatin1String("noise_intensity")) set_noise_intensity(value.toReal());
    else if (name == QLatin1String("frosted_color")) set_frosted_color(value.value<QColor>());
    else if (name == QLatin1String("normal_tex")) {
        _normal_tex = value.value<QImage>();
        emit changed();
    } else _extra.insert(name, value);
}

QVariant VxMaterial::get_shader_parameter(const QString& name) const {
    if (name == QLatin1String("corner_radius")) return _corner_radius;
    if (name == QLatin1String("noise_scale")) return _noise_scale;
    if (name == QLatin1String("noise_intensity")) return _noise_intensity;
    if (name == QLatin1String("frosted_color")) return _frosted_color;
    if (name == QLatin1String("normal_tex")) return _normal_tex;
    return _extra.value(name);
}
