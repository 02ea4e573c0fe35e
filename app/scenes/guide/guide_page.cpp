/*
 * Runs one step of the guide per page instance. step() reads the step from the page parameters,
 * step_info() turns it into texts, video and still, and on_ready() puts these into whichever nodes
 * the layout has. A press on the button ends in _on_start(), which replaces the page with the next
 * step or, after the last, stores the flag and opens the main page. Entering is reported from
 * on_attach().
 */
#include "scenes/guide/guide_page.h"

#include "engine/vx_layout.h"
#include "prefab/report_handler.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/vx_constants.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_rich_text.h"
#include "widgets/common/vx_video_view.h"
#include "widgets/vx_button/vx_button.h"

#include <QFile>

namespace {

const QString kGuideEvent = QStringLiteral("guide");

QString link(const QString& url, const QString& key) {
    // Both values go in through one arg() call, which fills the places in a single pass, so a
    // percent sequence inside the URL, such as "%20", is not taken for a place marker.
    return QStringLiteral("[url=%1]%2[/url]").arg(url, qtTrId(key.toUtf8().constData()));
}

} // namespace

GuidePage::GuidePage(QQuickItem* parent) : VxPageBase(parent) {}

// The first step is the default case, so an unknown number gives its content too. It alone asks
// for the licence line and leaves the button text empty.
GuidePage::StepInfo GuidePage::step_info(int step) {
    switch (step) {
    case TWO:
        return {QStringLiteral("btn_start_2"), QStringLiteral("assets/videos/guide-video-2.mp4"),
                QStringLiteral("LOC_WELCOME_HEADER_2"), QStringLiteral("LOC_WELCOME_DESC_2"), false,
                QStringLiteral("LOC_CONTINUE"), QStringLiteral("qrc:/assets/imgs/guide/guide-still-2.svg")};
    case THREE:
        return {QStringLiteral("btn_start_3"), QStringLiteral("assets/videos/guide-video-3.mp4"),
                QStringLiteral("LOC_WELCOME_HEADER_3"), QStringLiteral("LOC_WELCOME_DESC_3"), false,
                QStringLiteral("LOC_CONTINUE"), QStringLiteral("qrc:/assets/imgs/guide/guide-still-3.svg")};
    default:
        return {QStringLiteral("btn_start"), QStringLiteral("assets/videos/guide-video.mp4"),
                QStringLiteral("LOC_WELCOME_TO_QUORB"), QStringLiteral("LOC_WELCOME_DESC"), true, QString(),
                QStringLiteral("qrc:/assets/imgs/guide/guide-still-1.svg")};
    }
}

// Walks the translated hint once, copying the text before each "%s" and then the link. With "See
// %s and %s." the first place is at 4, so "See " and the licence link are added and the search
// goes on from 6; the second is at 11, which adds " and " and the policy link; the tail from 13 is
// ".". A hint with fewer places drops the links left over.
QString GuidePage::licence_line() {
    QString line = qtTrId("LOC_PRIVACTY_HINT");
    // The translation is a format with two "%s" places: the licence, then the privacy policy.
    const QStringList links = {link(VxConstants::USER_TERMS_URL, QStringLiteral("LOC_USER_TERMS")),
                               link(VxConstants::PRIVACY_URL, QStringLiteral("LOC_PRIVACY_POLICY"))};
    QString out;
    int from = 0;
    for (const QString& l : links) {
        const int at = int(line.indexOf(QStringLiteral("%s"), from));
        if (at < 0) break;
        out += line.mid(from, at - from) + l;
        // Steps over the two characters of "%s". The search stays in the original hint, so text
        // inside an inserted link is not searched.
        from = at + 2;
    }
    out += line.mid(from);
    return out;
}

int GuidePage::step() const {
    const int step = params().value(QStringLiteral("step"), int(ONE)).toInt();
    // A missing or non-numeric parameter becomes 0, which is ONE, and a number outside the range,
    // such as 7, falls back to ONE as well.
    return step >= ONE && step <= THREE ? step : int(ONE);
}

void GuidePage::on_attach() {
    VxPageBase::on_attach();
    const int s = step();
    // The enum counts from 0 and the event names from 1: ONE reports "guide", TWO (value 1)
    // "guide_2" and THREE "guide_3".
    const QString name = s == ONE ? kGuideEvent : QStringLiteral("%1_%2").arg(kGuideEvent).arg(s + 1);
    ReportHandler::inst()->event_by_name(ReportHandler::ENTER, name);
}

void GuidePage::on_ready() {
    const StepInfo info = step_info(step());
    _btn_start = vx::find_node<VxButton>(this, QStringLiteral("BtnStart"));
    if (_btn_start) {
        _btn_start->set_btn_name(info.btn_name);
        if (!info.btn_text.isEmpty()) _btn_start->set_content(info.btn_text);
    }
    if (auto* header = vx::find_node<VxLabel>(this, QStringLiteral("LabelHeader"))) header->set_text(info.header);
    if (auto* desc = vx::find_node<VxLabel>(this, QStringLiteral("LabelDesc"))) desc->set_text(info.desc);
    auto* licence = vx::find_node<VxRichText>(this, QStringLiteral("RichPrivacy"));
    if (licence) licence->setVisible(info.licence_line);
    if (auto* still = vx::find_node<QQuickItem>(this, QStringLiteral("TextureStill")))
        still->setProperty("source", info.still);
    if (auto* holder = vx::find_node<VxLayout>(this, QStringLiteral("VideoView"))) {
        _video = qobject_cast<VxVideoView*>(holder->item());
        // The still stays under the video and shows where the step has no video file.
        if (_video) _video->change_video(info.video);
    }

    VxPageBase::on_ready();
    emit step_changed(); // the step's parameter is known from here on

    // Link taps open in the system browser inside the rich text itself (http and https only).
    if (_btn_start) connect(_btn_start, &VxAbstractButton::pressed, this, &GuidePage::_on_start);
    if (licence && info.licence_line) licence->set_text(QStringLiteral("[center]%1[/center]").arg(licence_line()));

    if (VxContext::inst()->open_times == 1)
        ReportHandler::inst()->event_by_name(ReportHandler::ENTER, QStringLiteral("fist_enter_guide"));
}

void GuidePage::_on_start() {
    // One step forward per page: a second tap while the next step is being built does nothing.
    if (_leaving) return;
    // Not cleared again, since the next step is a new page instance with a flag of its own.
    _leaving = true;
    switch (step()) {
    case ONE:
        VxRoute::inst()->replace(PageContants::GUIDE, {{QStringLiteral("step"), int(TWO)}});
        break;
    case TWO:
        VxRoute::inst()->replace(PageContants::GUIDE, {{QStringLiteral("step"), int(THREE)}});
        break;
    default: {
        // Reached from THREE only, as step() yields nothing beyond it. The flag is saved before
        // the main page replaces this one.
        VxContext* context = VxContext::inst();
        context->guide_show = true;
        context->save();
        VxRoute::inst()->replace(PageContants::MAIN);
        break;
    }
    }
}
