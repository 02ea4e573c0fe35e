#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The app's one look: palette, type scale, corner radii, spacing and motion lengths. Every
// layout reads these (`import Quorb` then `VxTheme.accent`); C++ reads VxTheme::inst().
// Lengths are layout pixels of the 750-wide design canvas. The values are constants of the
// design, so every property is CONSTANT and bindings never re-evaluate.
class VxTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // --- palette (dark UI) ---
    // Window and page backgrounds, darkest first.
    Q_PROPERTY(QColor bg READ bg CONSTANT)
    Q_PROPERTY(QColor bg_raised READ bg_raised CONSTANT)     // cards, dialogs, sheets
    Q_PROPERTY(QColor bg_overlay READ bg_overlay CONSTANT)   // inputs and chips on a raised surface
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)             // the dim behind a dialog
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor border READ border CONSTANT)           // outlines, disabled fills
    Q_PROPERTY(QColor text READ text CONSTANT)               // primary text
    Q_PROPERTY(QColor text_secondary READ text_secondary CONSTANT)
    Q_PROPERTY(QColor text_disabled READ text_disabled CONSTANT)
    Q_PROPERTY(QColor text_on_accent READ text_on_accent CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)           // primary actions, selection (violet)
    Q_PROPERTY(QColor accent_pressed READ accent_pressed CONSTANT)
    Q_PROPERTY(QColor accent_soft READ accent_soft CONSTANT) // selected chip fill, focus glow
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)               // credits
    Q_PROPERTY(QColor switch_off READ switch_off CONSTANT)
    Q_PROPERTY(QColor knob READ knob CONSTANT)

    // --- type scale (pixel sizes on the design canvas) ---
    Q_PROPERTY(QString font_family READ font_family CONSTANT)
    Q_PROPERTY(int font_caption READ font_caption CONSTANT)  // 22
    Q_PROPERTY(int font_small READ font_small CONSTANT)      // 24
    Q_PROPERTY(int font_body READ font_body CONSTANT)        // 28
    Q_PROPERTY(int font_button READ font_button CONSTANT)    // 30
    Q_PROPERTY(int font_title READ font_title CONSTANT)      // 34
    Q_PROPERTY(int font_headline READ font_headline CONSTANT) // 40
    Q_PROPERTY(int font_display READ font_display CONSTANT)  // 56
    Q_PROPERTY(int weight_regular READ weight_regular CONSTANT)
    Q_PROPERTY(int weight_medium READ weight_medium CONSTANT)
    Q_PROPERTY(int weight_bold READ weight_bold CONSTANT)

    // --- shape ---
    Q_PROPERTY(int radius_small READ radius_small CONSTANT)  // chips, inputs
    Q_PROPERTY(int radius READ radius CONSTANT)              // buttons, cards
    Q_PROPERTY(int radius_large READ radius_large CONSTANT)  // dialogs, sheets
    Q_PROPERTY(int button_height READ button_height CONSTANT)
    Q_PROPERTY(int button_height_small READ button_height_small CONSTANT)
    Q_PROPERTY(int icon_size READ icon_size CONSTANT)
    Q_PROPERTY(int icon_size_small READ icon_size_small CONSTANT)

    // --- spacing (a 4-pixel grid on the design canvas) ---
    Q_PROPERTY(int space_xs READ space_xs CONSTANT)  // 8
    Q_PROPERTY(int space_s READ space_s CONSTANT)    // 16
    Q_PROPERTY(int space_m READ space_m CONSTANT)    // 24
    Q_PROPERTY(int space_l READ space_l CONSTANT)    // 32
    Q_PROPERTY(int space_xl READ space_xl CONSTANT)  // 48
    Q_PROPERTY(int page_margin READ page_margin CONSTANT) // side margin of pages and dialogs

    // --- motion (ms) for the look's own small transitions (press, colour fades) ---
    Q_PROPERTY(int anim_fast READ anim_fast CONSTANT)
    Q_PROPERTY(int anim_normal READ anim_normal CONSTANT)

public:
    static VxTheme* inst();
    static VxTheme* create(QQmlEngine* engine, QJSEngine* script_engine);

    QColor bg() const { return QColor(0x11, 0x10, 0x15); }
    QColor bg_raised() const { return QColor(0x1d, 0x1c, 0x23); }
    QColor bg_overlay() const { return QColor(0x29, 0x28, 0x2f); }
    QColor scrim() const { return QColor(0, 0, 0, 0x99); }
    QColor divider() const { return QColor(0xff, 0xff, 0xff, 0x1a); }
    QColor border() const { return QColor(0x3d, 0x3c, 0x45); }
    QColor text() const { return QColor(0xff, 0xff, 0xff); }
    QColor text_secondary() const { return QColor(0x96, 0x95, 0x9f); }
    QColor text_disabled() const { return QColor(0x65, 0x63, 0x6c); }
    QColor text_on_accent() const { return QColor(0xff, 0xff, 0xff); }
    QColor accent() const { return QColor(0x6c, 0x55, 0xf4); }
    QColor accent_pressed() const { return QColor(0x50, 0x3b, 0xe3); }
    QColor accent_soft() const { return QColor(0x50, 0x3b, 0xe3, 0x80); }
    QColor danger() const { return QColor(0xff, 0x5a, 0x5f); }
    QColor success() const { return QColor(0x4c, 0xd9, 0x64); }
    QColor warning() const { return QColor(0xff, 0xb0, 0x20); }
    QColor gold() const { return QColor(0xf9, 0xcf, 0x00); }
    QColor switch_off() const { return QColor(0x29, 0x28, 0x2f); }
    QColor knob() const { return QColor(0xff, 0xff, 0xff); }

    QString font_family() const { return QStringLiteral("Inter"); }
    int font_caption() const { return 22; }
    int font_small() const { return 24; }
    int font_body() const { return 28; }
    int font_button() const { return 30; }
    int font_title() const { return 34; }
    int font_headline() const { return 40; }
    int font_display() const { return 56; }
    int weight_regular() const { return 400; }
    int weight_medium() const { return 500; }
    int weight_bold() const { return 700; }

    int radius_small() const { return 12; }
    int radius() const { return 20; }
    int radius_large() const { return 32; }
    int button_height() const { return 96; }
    int button_height_small() const { return 64; }
    int icon_size() const { return 48; }
    int icon_size_small() const { return 32; }

    int space_xs() const { return 8; }
    int space_s() const { return 16; }
    int space_m() const { return 24; }
    int space_l() const { return 32; }
    int space_xl() const { return 48; }
    int page_margin() const { return 40; }

    int anim_fast() const { return 120; }
    int anim_normal() const { return 240; }

private:
    explicit VxTheme(QObject* parent = nullptr);
};
