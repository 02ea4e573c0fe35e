#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rich-content markup of event descriptions: BBCode text plus the app's own picture blocks
// "[VX_IMG]src[/VX_IMG]" and "[VX_IMG2]left|right[/VX_IMG2]". Pure text functions, so the
// grammar can be checked without building a view. The markup comes from the server: it is
// only ever read as text. Nothing here loads a file; the rich-text form it produces escapes
// every character that is not part of a tag we understand.
class VxRichMarkup {
public:
    struct Segment {
        enum Kind { Text, Image, Pair };
        Kind kind = Text;
        QString text; // the text, or the trimmed inner text of a picture block

        bool operator==(const Segment& other) const { return kind == other.kind && text == other.text; }
    };

    static inline const QString PAIR_SEPARATOR = QStringLiteral("|");

    // Replaces every "[VX_name]...[/VX_name]" block other than VX_IMG / VX_IMG2 by `replacement`,
    // in one pass from the start. An opening tag without its "]" or without its exact closing
    // tag leaves the rest of the text as it is.
    static QString replace_unknown_blocks(const QString& text, const QString& replacement);

    // Cuts a text (after replace_unknown_blocks) into text, picture and pair segments in order.
    // A picture block without its closing tag turns the rest, tag included, into text.
    static QList<Segment> cut_segments(const QString& text);

    // Both steps, with the translation of "LOC_VERSION_TOO_LOW_MEDIA_BLOCK" as the replacement.
    static QList<Segment> parse(const QString& markup);

    // The two sources of a pair block's inner text: split at "|", empty pieces dropped, the
    // first two trimmed. Fewer than two pieces give the whole inner text as one source.
    static QStringList pair_sources(const QString& inner);

    // Only "http://" and "https://" sources may be shown: markup from the server never reaches
    // the device's own files.
    static bool is_remote_source(const QString& source);
    // Markup pictures come from the web or from the app's own packaged resources, never from
    // other files of the device.
    static bool is_picture_source(const QString& source);

    // BBCode to the rich text of a text label. Understood: [b] [i] [u] [s] [code] [center]
    // [right] [color=c] [bgcolor=c] [font_size=n] [size=n] [url] [url=link], and [lb] [rb] for
    // literal brackets. A tag that is unknown, unclosed, closed out of order or carries a value
    // we do not accept stays visible as text. Everything else is escaped, so markup can never
    // inject HTML (an <img> that would load a file, for one).
    static QString bbcode_to_html(const QString& bbcode);
};
