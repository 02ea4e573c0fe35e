/*
 * Does the text work behind rich content, in two separate passes. parse first swaps unknown media
 * blocks for a notice, then cuts the rest into text, picture and pair segments. bbcode_to_html
 * splits BBCode into tokens, pairs opening with closing tags, and writes HTML for the paired ones
 * while escaping all else as text. The helpers keep no state between calls; within a conversion
 * the token list carries it, linked by index.
 */
#include "widgets/common/vx_rich_markup.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString kBlockStart = QStringLiteral("[VX_");
const QString kImg = QStringLiteral("VX_IMG");
const QString kImg2 = QStringLiteral("VX_IMG2");
// The closing bracket is part of the search text, so a search for the single form does not hit the
// pair form.
const QString kImgOpen = QStringLiteral("[VX_IMG]");
const QString kImgClose = QStringLiteral("[/VX_IMG]");
const QString kImg2Open = QStringLiteral("[VX_IMG2]");
const QString kImg2Close = QStringLiteral("[/VX_IMG2]");

// --- BBCode tokens ---------------------------------------------------------------------------

struct Token {
    enum Type { Text, Open, Close };
    Type type = Text;
    QString raw;   // the text as written ("[b]", "hello")
    QString name;  // tag name
    QString value; // the checked value of [name=value], empty without one
    // pair_tags sets this on both ends of a pair. It is an index, so tokens must not be added or
    // removed afterwards.
    int partner = -1; // matching token index, -1 when the tag is shown as text
};

// Names match in lower case only, so "[B]" is text. "url" is in both sets because it works with
// and without a value; "[b=1]" and "[color]" match neither form and stay text.
const QSet<QString>& plain_tags() {
    static const QSet<QString> set{QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("u"),
                                   QStringLiteral("s"), QStringLiteral("code"), QStringLiteral("center"),
                                   QStringLiteral("right"), QStringLiteral("url")};
    return set;
}

const QSet<QString>& valued_tags() {
    static const QSet<QString> set{QStringLiteral("color"), QStringLiteral("bgcolor"),
                                   QStringLiteral("font_size"), QStringLiteral("size"), QStringLiteral("url")};
    return set;
}

// A colour as CSS: "#rgb", "#rrggbb", "#rrggbbaa" (BBCode's alpha-last form) or a plain colour
// name. Anything else is refused, so no other CSS can ride along.
QString css_color(const QString& value) {
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]{1,20}$"));
    if (name.match(value).hasMatch()) return value.toLower();
    if (!hex.match(value).hasMatch()) return {};
    // Nine characters mean "#" and eight digits; shorter forms are returned as they are.
    // "#ff000080" becomes rgba(255,0,0,0.502), since 0x80 is 128 and 128 / 255 is 0.502.
    if (value.size() != 9) return value;
    bool ok = false;
    const uint rgba = value.mid(1).toUInt(&ok, 16);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg((rgba >> 24) & 0xff)
        .arg((rgba >> 16) & 0xff)
        .arg((rgba >> 8) & 0xff)
        .arg(QString::number(double(rgba & 0xff) / 255.0, 'f', 3));
}

// The checked value of a valued tag, or an empty text when it is not acceptable.
QString checked_value(const QString& name, QString value) {
    // One pair of surrounding quotes is dropped, so [color="red"] equals [color=red].
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    if (name == QLatin1String("color") || name == QLatin1String("bgcolor")) return css_color(value);
    if (name == QLatin1String("font_size") || name == QLatin1String("size")) {
        bool ok = false;
        const int n = value.toInt(&ok);
        // The number is written afresh, so "007" becomes "7". "0" and "401" are out of range and
        // give an empty text, which makes tokenize show the tag as text.
        return ok && n >= 1 && n <= 400 && !value.startsWith(QLatin1Char('+')) ? QString::number(n) : QString();
    }
    return value.trimmed(); // url: escaped where it is written
}

QList<Token> tokenize(const QString& text) {
    QList<Token> tokens;
    QString pending;
    // Plain characters gather in pending and become one Text token just before the next tag, which
    // keeps the tokens in reading order.
    auto flush = [&] {
        if (pending.isEmpty()) return;
        Token t;
        t.raw = pending;
        tokens.append(t);
        pending.clear();
    };
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            pending += c;
            ++i;
            continue;
        }
        const int close = text.indexOf(QLatin1Char(']'), i + 1);
        // No bracket closes any more, so the rest holds no tag and is taken as text.
        if (close < 0) {
            pending += text.mid(i);
            break;
        }
        const QString inner = text.mid(i + 1, close - i - 1);
        Token tag;
        tag.raw = text.mid(i, close - i + 1);
        bool is_tag = false;
        // These two escapes write a literal bracket. It goes straight to pending and is not
        // scanned again, so "[lb]b[rb]" shows "[b]" and does not start bold text.
        if (inner == QLatin1String("lb") || inner == QLatin1String("rb")) {
            pending += inner == QLatin1String("lb") ? QLatin1Char('[') : QLatin1Char(']');
            i = close + 1;
            continue;
        }
        if (inner.startsWith(QLatin1Char('/'))) {
            tag.type = Token::Close;
            tag.name = inner.mid(1);
            is_tag = plain_tags().contains(tag.name) || valued_tags().contains(tag.name);
        } else if (const int eq = inner.indexOf(QLatin1Char('=')); eq > 0) {
            tag.type = Token::Open;
            tag.name = inner.left(eq);
            if (valued_tags().contains(tag.name)) {
                tag.value = checked_value(tag.name, inner.mid(eq + 1));
                // A refused value leaves the tag unrecognised, and it is then shown as written.
                is_tag = !tag.value.isEmpty();
            }
        } else {
            tag.type = Token::Open;
            tag.name = inner;
            is_tag = plain_tags().contains(inner);
        }
        if (!is_tag || inner.contains(QLatin1Char('['))) {
            // Not a tag: the bracket is text, and scanning goes on right after it, so a real tag
            // inside ("[x[b]") is still found.
            pending += c;
            ++i;
            continue;
        }
        flush();
        tokens.append(tag);
        i = close + 1;
    }
    flush();
    return tokens;
}

// Pairs every closing tag with the nearest open tag of its name; tags opened in between stay
// unpaired (shown as text), so the rich text produced is always well nested.
void pair_tags(QList<Token>& tokens) {
    QList<int> open;
    for (int i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Open) {
            open.append(i);
        } else if (t.type == Token::Close) {
            // In "[b][i]x[/b][/i]" the closing b skips i and pairs with b; the resize then drops
            // both from the open list. The closing i finds no partner, so the result is
            // "<b>[i]x</b>[/i]".
            for (int d = open.size() - 1; d >= 0; --d) {
                if (tokens[open[d]].name != t.name) continue;
                tokens[open[d]].partner = i;
                t.partner = open[d];
                open.resize(d);
                break;
            }
        }
    }
}

// Expects a paired tag, as the link case reads up to its partner. Colours and sizes are written
// just as checked_value returned them, and only the link is escaped here, so a new tag with a
// value needs its own check there.
QString open_html(const QList<Token>& tokens, int index) {
    const Token& t = tokens[index];
    if (t.name == QLatin1String("b")) return QStringLiteral("<b>");
    if (t.name == QLatin1String("i")) return QStringLiteral("<i>");
    if (t.name == QLatin1String("u")) return QStringLiteral("<u>");
    if (t.name == QLatin1String("s")) return QStringLiteral("<s>");
    if (t.name == QLatin1String("code")) return QStringLiteral("<code>");
    if (t.name == QLatin1String("center")) return QStringLiteral("<div align=\"center\">");
    if (t.name == QLatin1String("right")) return QStringLiteral("<div align=\"right\">");
    if (t.name == QLatin1String("color")) return QStringLiteral("<span style=\"color:%1\">").arg(t.value);
    if (t.name == QLatin1String("bgcolor"))
        return QStringLiteral("<span style=\"background-color:%1\">").arg(t.value);
    if (t.name == QLatin1String("font_size") || t.name == QLatin1String("size"))
        return QStringLiteral("<span style=\"font-size:%1px\">").arg(t.value);
    // url: [url=link]text[/url], or [url]link[/url] whose text is the link.
    QString href = t.value;
    // An empty value means the plain [url] form, because tokenize does not accept "[url=]" as a
    // tag. Only Text tokens count: "[url]a[b]c[/b][/url]" links to "ac".
    if (href.isEmpty()) {
        for (int k = index + 1; k < t.partner; ++k)
            if (tokens[k].type == Token::Text) href += tokens[k].raw;
        href = href.trimmed();
    }
    return QStringLiteral("<a href=\"%1\">").arg(href.toHtmlEscaped());
}

// Must mirror open_html: a tag opened there as a div, span or link needs its case here, or the
// HTML ends with the wrong element.
QString close_html(const Token& t) {
    if (t.name == QLatin1String("center") || t.name == QLatin1String("right")) return QStringLiteral("</div>");
    if (t.name == QLatin1String("url")) return QStringLiteral("</a>");
    if (t.name == QLatin1String("color") || t.name == QLatin1String("bgcolor") ||
        t.name == QLatin1String("font_size") || t.name == QLatin1String("size"))
        return QStringLiteral("</span>");
    return QStringLiteral("</%1>").arg(t.name);
}

} // namespace

// With an unknown block in "a[VX_NEW]x[/VX_NEW]b", the result is "a", the replacement and "b". A
// block runs to the first closing tag of its own name.
QString VxRichMarkup::replace_unknown_blocks(const QString& text, const QString& replacement) {
    QString out;
    int pos = 0;
    while (pos < text.size()) {
        const int start = text.indexOf(kBlockStart, pos);
        if (start < 0) {
            out += text.mid(pos);
            break;
        }
        out += text.mid(pos, start - pos);
        const int bracket = text.indexOf(QLatin1Char(']'), start);
        if (bracket < 0) {
            out += text.mid(start);
            break;
        }
        const QString name = text.mid(start + 1, bracket - start - 1);
        const QString closing = QStringLiteral("[/") + name + QLatin1Char(']');
        const int close = text.indexOf(closing, bracket + 1);
        // An unclosed block ends the scan, and everything from it on is kept as written.
        if (close < 0) {
            out += text.mid(start);
            break;
        }
        const int end = close + closing.size();
        // A known block is copied whole, so nothing inside it is replaced.
        out += (name == kImg || name == kImg2) ? text.mid(start, end - start) : replacement;
        pos = end;
    }
    return out;
}

QList<VxRichMarkup::Segment> VxRichMarkup::cut_segments(const QString& text) {
    QList<Segment> segments;
    auto add_text = [&](const QString& t) {
        if (!t.isEmpty()) segments.append({Segment::Text, t});
    };
    int cursor = 0;
    while (cursor < text.size()) {
        const int single = text.indexOf(kImgOpen, cursor);
        const int pair = text.indexOf(kImg2Open, cursor);
        if (single < 0 && pair < 0) {
            add_text(text.mid(cursor));
            break;
        }
        // The block that opens first wins: with a single at 40 and a pair at 12, the pair is cut
        // first and the single waits for a later round.
        const bool is_pair = pair >= 0 && (single < 0 || pair < single);
        const int block = is_pair ? pair : single;
        add_text(text.mid(cursor, block - cursor));
        const QString& open = is_pair ? kImg2Open : kImgOpen;
        const QString& close_tag = is_pair ? kImg2Close : kImgClose;
        const int inner_start = block + open.size();
        const int close = text.indexOf(close_tag, inner_start);
        // An unclosed picture block becomes text, opening tag included.
        if (close < 0) {
            add_text(text.mid(block));
            break;
        }
        const QString inner = text.mid(inner_start, close - inner_start).trimmed();
        // A block with nothing but spaces inside yields no segment. A pair block without two
        // sources falls back to a single picture.
        if (!inner.isEmpty()) {
            if (is_pair && pair_sources(inner).size() == 2) segments.append({Segment::Pair, inner});
            else segments.append({Segment::Image, inner});
        }
        cursor = close + close_tag.size();
    }
    return segments;
}

QList<VxRichMarkup::Segment> VxRichMarkup::parse(const QString& markup) {
    // The order matters: cut_segments knows only the picture blocks and would leave unknown ones
    // in the text. The notice becomes part of the surrounding text segment. qtTrId returns the id
    // itself when no translation is loaded.
    return cut_segments(replace_unknown_blocks(markup, qtTrId("LOC_VERSION_TOO_LOW_MEDIA_BLOCK")));
}

QStringList VxRichMarkup::pair_sources(const QString& inner) {
    QStringList pieces = inner.split(PAIR_SEPARATOR, Qt::SkipEmptyParts);
    // Fewer than two pieces give the inner text back whole and unsplit; from three pieces on, the
    // extra ones are dropped. A piece of spaces counts here but is trimmed to an empty source.
    if (pieces.size() < 2) return {inner};
    return {pieces[0].trimmed(), pieces[1].trimmed()};
}

bool VxRichMarkup::is_remote_source(const QString& source) {
    return source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://"));
}

bool VxRichMarkup::is_picture_source(const QString& source) {
    // The test looks at the very first characters and respects case, so sources must be trimmed
    // beforehand, as cut_segments and pair_sources do. Relative paths and "file:" addresses do not
    // pass.
    return is_remote_source(source) || source.startsWith(QLatin1String("qrc:/")) || source.startsWith(QLatin1String(":/"));
}

QString VxRichMarkup::bbcode_to_html(const QString& bbcode) {
    QList<Token> tokens = tokenize(bbcode);
    pair_tags(tokens);
    QString html;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // Unpaired tags take the same escaped path as text: "[b]1<2[/b][i]" becomes
        // "<b>1&lt;2</b>[i]".
        if (t.type == Token::Text || t.partner < 0) html += t.raw.toHtmlEscaped();
        else if (t.type == Token::Open) html += open_html(tokens, i);
        else html += close_html(t);
    }
    return html;
}
