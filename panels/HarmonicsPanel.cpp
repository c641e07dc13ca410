/*
 * Shows harmonics as a trend, as bars or as statistics, each page listing the same rows for the
 * chosen kind. The choices live in a Memory that the panel only refers to, and a tap on the band
 * changes them there and then rebuilds. On a live scene the panel also sets the meter's modes and
 * asks for the fundamental frequency, whose answer comes back through onReceived; for a file,
 * followFile first makes the choices fit what the file holds.
 */
#include "panels/HarmonicsPanel.h"

#include "core/link/MeterProtocol.h"
#include "core/link/MeterReply.h"
#include "database/DataKind.h"
#include "measurement/charts/HarmonicsChartView.h"

using namespace btframework;
using namespace engine;

namespace {

constexpr SpecialTexts SPECIALS{"OL", "Lo", "----"};
constexpr ValueFormat PERCENT{"%", SPECIALS, Digits::OneDecimal};

constexpr Size BAND_CELL{68, 48};
constexpr int OFF_OPACITY = 128;

/// Which of an order's two figures: its level, or its rate.
using OrderFigure = ValueGroup HARMOrderData::*;

OrderFigure figureFor(bool percentMode) {
    return percentMode ? &HARMOrderData::rate : &HARMOrderData::rms;
}

// The cast is unchecked, so this may only be given HARM records. The index counts from 0: order 1
// is orders[0].
ValueGroup groupOfOrder(size_t index, OrderFigure figure, const Reading& reading) {
    return static_cast<const HARMData&>(reading).orders[index].*figure;
}

std::vector<float> spectrumOf(OrderFigure figure, const Reading& reading) {
    std::vector<float> bars(HARMONIC_ORDERS);
    for (size_t index = 0; index < bars.size(); ++index)
        bars[index] = groupOfOrder(index, figure, reading).inst;
    return bars;
}

// Rows 0 to 2 are the level, THD-F and THD-R, and order n follows at row n + 2. Percent mode
// changes the format and figure of the order rows but never their position, so a remembered row
// number stays valid when the mode changes.
std::vector<Quantity> quantitiesOf(const Level& kind, bool percentMode) {
    const ValueFormat level{kind.unit, SPECIALS};
    std::vector<Quantity> quantities = {
        {localized(kind.titleKey), level, fieldOf(&HARMData::rms)},
        {"THD-F", PERCENT, fieldOf(&HARMData::thdf)},
        {"THD-R", PERCENT, fieldOf(&HARMData::thdr)},
    };
    for (int order = 1; order <= HARMONIC_ORDERS; ++order) {
        // The index and the figure are bound now, so the row keeps reading the figure that was
        // chosen when the list was made.
        quantities.push_back({format("%d:", order), percentMode ? PERCENT : level,
                              std::bind_front(groupOfOrder, order - 1, figureFor(percentMode))});
    }
    return quantities;
}

} // namespace

HarmonicsPanel::HarmonicsPanel(const PanelSetting& setting)
    : ReadingPanel(setting, memoryOf<Memory>(setting)), _memory(memoryOf<Memory>(setting)) {}

bool HarmonicsPanel::init() {
    // Otherwise the frequency text already in the memory stays, such as the last one the meter
    // reported.
    if (setting().controlDevice)
        _memory.frequencyText = data().extInfo;
    if (live()) {
        // The scene has one receiver, so this takes the place of whichever was there.
        live()->receiver = this;
        return initPanel({{PAGE_TREND, TREND_TAB}, {PAGE_BAR, BAR_TAB}, {PAGE_MMA, MMA_TAB}});
    }
    followFile();
    // A statistics file has just one page to offer, hence no tabs; other files can switch between
    // trend and bars.
    return _memory.page == PAGE_MMA ? initPanel({}) : initPanel({{PAGE_TREND, TREND_TAB}, {PAGE_BAR, BAR_TAB}});
}

void HarmonicsPanel::followFile() {
    const DataKind* file = DataKind::named(data().kind);
    if (!file)
        return;
    // Compares the text of the types, but stores the address of one of the two shared levels,
    // since other methods tell the kinds apart by address. Whatever is not voltage counts as
    // current.
    _memory.kind = file->type == std::string_view(VOLTAGE.type) ? &VOLTAGE : &CURRENT;
    // A plain file serves the bars as well as the trend.
    const PageId ofFile = viewOfFile() == FileView::Statistics ? PAGE_MMA : PAGE_TREND;
    // Bars survive only with a plain file. Remembered bars with a statistics file become PAGE_MMA,
    // and a remembered PAGE_MMA with a plain file becomes the trend.
    if (_memory.page != PAGE_BAR || ofFile == PAGE_MMA)
        _memory.page = ofFile;
}

// The meter

void HarmonicsPanel::setMeterModes(MeterDevice& meter) {
    // MMA is off while the harmonic mode is chosen, and is turned on last, for the statistics page
    // alone.
    meter.setMMAMode(false);
    meter.setHarmMode(_memory.kind == &VOLTAGE ? MeterDevice::HARM_VOLTAGE : MeterDevice::HARM_CURRENT);
    meter.setMMAMode(_memory.page == PAGE_MMA);
    // Needs a live scene, as live() is not checked here.
    live()->sendCommand(protocol::query(protocol::FUNDAMENTAL));
}

void HarmonicsPanel::onReceived(const std::string& reply) {
    const MeterReply answer(reply);
    // Replies to other commands come here too and are passed over.
    if (answer.code() != protocol::FUNDAMENTAL)
        return;
    const std::optional<std::string> frequency = answer.choice(protocol::FUNDAMENTAL_FREQUENCIES);
    // An answer that yields no known choice leaves the label, the memory and the data set as they
    // were.
    if (!frequency)
        return;
    _memory.frequencyText = *frequency;
    _frequencyLabel->setString(*frequency);
    data().setExtInfo(*frequency); // From there it goes into saved files.
}

// The pages

Page* HarmonicsPanel::drawContents() {
    ChartPage* page = _memory.page == PAGE_BAR   ? drawContents_Harm()
                      : _memory.page == PAGE_MMA ? drawContents_MMA()
                                                 : drawContents_Trend();
    // Done for whichever page was drawn, as the buttons and the frequency label are children of
    // the page and go with it.
    fillBand(*page);
    return page;
}

std::vector<Quantity> HarmonicsPanel::listed() const {
    return quantitiesOf(*_memory.kind, _memory.percentMode);
}

Quantity HarmonicsPanel::charted() const {
    // The row chosen in the list fits this list as well: row 4 is order 2 in both, here always
    // with its level.
    return quantitiesOf(*_memory.kind, /*percentMode=*/false)[_memory.chartedRow];
}

ChartPage* HarmonicsPanel::drawContents_Trend() {
    return ChartPage::create(settingFor(Table::HARM, _memory.kind->type),
                             {Plot::trend(charted().present()), presentRows(listed()), _memory.chartedRow});
}

ChartPage* HarmonicsPanel::drawContents_Harm() {
    HarmonicsChartView* chart = HarmonicsChartView::create();
    // The bars follow percent mode, unlike the trend, which keeps to levels.
    const Plot plot = Plot::snapshot(chart, localized(_memory.kind->titleKey),
                                     std::bind_front(spectrumOf, figureFor(_memory.percentMode)));
    chart->setLogMode(_memory.logMode);
    return ChartPage::create(settingFor(Table::HARM, _memory.kind->type), {plot, presentRows(listed())});
}

ChartPage* HarmonicsPanel::drawContents_MMA() {
    return ChartPage::create(settingFor(Table::HARM_MMA, _memory.kind->type),
                             {Plot::trend(charted().statistics()), statisticsRows(listed()), _memory.chartedRow});
}

// The band above the chart

void HarmonicsPanel::fillBand(ChartPage& page) {
    addKindButton(page, TAG_CURRENT, CURRENT);
    addKindButton(page, TAG_VOLTAGE, VOLTAGE);
    addBandButton(page, TAG_PERCENT, "%", _memory.percentMode);
    // This button has the last tag, so the other pages show no gap where it is left out.
    if (_memory.page == PAGE_BAR)
        addBandButton(page, TAG_LOG, localized("5810bt.log"), _memory.logMode);

    // A fresh label for each page; onReceived writes to the one held here, so it must be replaced
    // together with the page.
    _frequencyLabel = Label::create(_memory.frequencyText, {.font = FONT_REGULAR,
                                                            .size = 22 * uiScale(),
                                                            .color = BLACK,
                                                            .box = BAND_CELL * uiScale(),
                                                            .align = Align::Center,
                                                            .overflow = Overflow::Shrink});
    _frequencyLabel->setName("Hz");
    page.addChild(_frequencyLabel.get(), page.freeBand().at(Anchor::Right) - Vec2{4, 0}, Anchor::Right);
}

void HarmonicsPanel::addKindButton(ChartPage& page, ButtonTag tag, const Level& kind) {
    // An address comparison: the kind must be CURRENT or VOLTAGE itself, not a copy.
    const bool isShown = _memory.kind == &kind;
    Button* button = addBandButton(page, tag, kind.type, isShown);
    // The kind on show cannot be tapped, which spares a rebuild and a new round of mode commands
    // for no change.
    button->setEnabled(!isShown);
    button->setVisible(isShown || live()); // A file holds one kind.
}

Button* HarmonicsPanel::addBandButton(ChartPage& page, ButtonTag tag, const std::string& title, bool isOn) {
    ButtonStyle style =
        textButtonStyle(title, BAND_CELL * uiScale(), tag, onEnded(std::bind_front(&HarmonicsPanel::onBandTap, this)));
    style.color = BLACK;
    Button* button = Button::create(style);
    button->setOpacity(isOn ? 255 : OFF_OPACITY);
    // The tag gives the place: TAG_CURRENT, 202, sits at the left edge and TAG_PERCENT, 204, two
    // cell widths further on. New tags must therefore continue the sequence without holes.
    const Vec2 offset{style.size.width * (tag - TAG_CURRENT), 0};
    return page.addChild(button, page.freeBand().origin + offset, Anchor::BottomLeft);
}

void HarmonicsPanel::onBandTap(int tag) {
    switch (tag) {
    case TAG_CURRENT:
    case TAG_VOLTAGE:
        _memory.kind = tag == TAG_CURRENT ? &CURRENT : &VOLTAGE;
        // Another kind needs another harmonic mode on the meter. Percent and log only change how
        // figures already in the records are drawn, so they keep the modes.
        return rebuild(Modes::Set);
    case TAG_PERCENT:
        _memory.percentMode = !_memory.percentMode;
        return rebuild(Modes::Keep);
    case TAG_LOG:
        _memory.logMode = !_memory.logMode;
        return rebuild(Modes::Keep);
    default:
        return;
    }
}
