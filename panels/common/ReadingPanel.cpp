#include "panels/common/ReadingPanel.h"

#include "core/datasets/DataFile.h"
#include "core/text/StringUtils.h"
#include "database/DataKind.h"
#include "engine/base/Files.h"
#include "engine/runtime/Slices.h"
#include "measurement/scenes/ViewerScene.h"
#include "panels/common/ChartPage.h"
#include "screens/common/Bands.h"
#include "screens/dialogs/MessageBox.h"

using namespace btframework;
using namespace engine;
using engine::platform::OlderFile;

namespace {

constexpr float TAB_WIDTH = 120;
/// So many readings in a row for other pages are more than a change of mode takes.
constexpr int MOST_STRAY_READINGS = 10;

const char* saveTitleKey(Table table) {
    if (table == Table::WAVE)
        return "5810bt.save.wave";
    return schemaOf(table).hasStatistics() ? "5810bt.save.mma" : "5810bt.save.trend";
}

/// A failed save says what becomes of the readings, which differs while the disk is full.
const char* notSavedKey(Storage storage) {
    switch (storage) {
    case Storage::Held:
        return "err.notsaved.held";
    case Storage::Lost:
        return "err.notsaved.lost";
    default:
        return "err.notsaved";
    }
}

/// The name as it fits on a line of that width, with characters from its middle left out where it is too long: its
/// beginning and its ending tell it best.
std::string fitted(const std::string& name, const Font& font, float width) {
    if (font.measure(name) <= width)
        return name;
    std::vector<size_t> characters; // where each begins
    for (size_t i = 0; i < name.size(); ++i) {
        if (StringUtils::beginsCharacter(name[i]))
            characters.push_back(i);
    }
    characters.push_back(name.size());
    std::string shortened;
    for (size_t kept = characters.size() - 2; kept > 0; --kept) {
        const size_t tail = kept / 2, head = kept - tail;
        shortened = name.substr(0, characters[head]) + ELLIPSIS + name.substr(characters[characters.size() - 1 - tail]);
        if (font.measure(shortened) <= width)
            break;
    }
    return shortened;
}

} // namespace

// Building

bool ReadingPanel::initPanel(const std::vector<Tab>& tabs) {
    // A panel that sets no modes leaves the queue alone: what still waits there is what this very page needs.
    if (live() && _setting.controlDevice)
        queueMeterModes();
    _readingsAccountedFor = live() ? live()->storedReadings() : 0;

    const float bottom = tabs.empty() ? 0 : footerHeight();
    _pageSize = _setting.size.grown(0, -bottom);
    _page = addChild(drawContents(), {0, bottom}, Anchor::BottomLeft);
    if (const auto scroll = std::exchange(_choices.listScroll, std::nullopt); scroll && _page)
        _page->listView().scrollTo(*scroll);
    if (!tabs.empty())
        drawFooter(tabs);

    // The first poll does not wait, or every tap on a row would blink an empty page.
    scheduleOnce([this] { updateData(); });
    schedule(POLL_INTERVAL, [this](float) { updateData(); });
    return _page != nullptr;
}

ReadingPanel::FileView ReadingPanel::viewOfFile() const {
    const DataKind* file = DataKind::named(data().kind);
    if (file && file->table == Table::WAVE)
        return FileView::Waveform;
    return file && schemaOf(file->table).hasStatistics() ? FileView::Statistics : FileView::Trend;
}

PageSetting ReadingPanel::settingFor(Table table, const std::string& type) {
    return {_pageSize,
            {table, data().getSerialNo(), type},
            live() != nullptr,
            onEnded(std::bind_front(&ReadingPanel::onRow, this)),
            onEnded([this](int) { openFileSaveView(); })};
}

void ReadingPanel::drawFooter(const std::vector<Tab>& tabs) {
    Node* footer = addFooterBand(*this, {{}, {_setting.size.width, footerHeight()}}, MEASURING_COLORS.footer);
    float left = 0;
    for (const Tab& tab : tabs) {
        ButtonStyle style =
            iconButtonStyle(tab.look.picture, tab.page, onEnded(std::bind_front(&ReadingPanel::onTab, this)));
        style.disabled = style.pressed;
        Button* button = footer->addChild(Button::create(style), {left, 0}, Anchor::BottomLeft);
        button->setEnabled(tab.page != _choices.page);
        if (button->isEnabled())
            addButtonCaption(*button, localized(tab.look.captionKey));
        left += TAB_WIDTH * uiScale();
    }
}

// Following the meter

void ReadingPanel::queueMeterModes() {
    if (MeterDevice* meter = live()->getDevice()) {
        meter->clearCmd();
        setMeterModes(*meter);
    }
}

void ReadingPanel::updateData() {
    const bool hasNews = datasource() && _page->update(*datasource());
    if (live())
        watchMeterModes(hasNews);
}

/// A meter that has missed a command, or was switched off and on, measures on in another mode. We go by its readings
/// and not by the link, because setting the modes of a meter that still has them can restart its statistics.
void ReadingPanel::watchMeterModes(bool hasNews) {
    if (hasNews) {
        _readingsAccountedFor = live()->storedReadings();
    } else if (live()->storedReadings() - _readingsAccountedFor >= MOST_STRAY_READINGS) {
        _readingsAccountedFor = live()->storedReadings();
        _page->withdrawReading();
        queueMeterModes();
    }
}

// Taps

TouchListener ReadingPanel::onEnded(std::function<void(int tag)> handler) {
    return [handler = std::move(handler)](Widget* sender, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            handler(sender->getTag());
    };
}

void ReadingPanel::onTab(int page) {
    _choices.page = page;
    rebuild(Modes::Set);
}

void ReadingPanel::onRow(int tag) {
    _choices.chartedRow = size_t(tag - TAG_FIRST_ROW);
    rebuild(Modes::Keep);
}

void ReadingPanel::rebuild(Modes modes) {
    // A list of the same rows stays where the user has scrolled it.
    _choices.listScroll = modes == Modes::Keep ? std::optional(_page->listView().getScroll()) : std::nullopt;
    if (live())
        live()->redrawContents(modes == Modes::Set);
    else
        static_cast<ViewerScene*>(getParent()->getParent())->redrawContents();
}

// Saving

void ReadingPanel::openFileSaveView() {
    if (!_page->hasRows()) {
        refuse("err.noreadings");
        return;
    }
    const std::string name = datafile::defaultName(data().getModelName());
    _saveView = addChild(make<FileSaveView>(localized(saveTitleKey(_page->selection().table)), name, "", this));
}

bool ReadingPanel::FileSaveViewClosing(const FileSaveView* view, FileSaveViewResult result) {
    if (_saving) // Its overlay takes every tap, and the dialog waits for its end.
        return false;
    if (result != RESULT_OK)
        return true;
    if (view->fileName.empty())
        return refuse("err.emptyname");
    // The system tells whether the name is taken, as it does when the file is put in place: on a disk that tells
    // capitals apart, "Feeder.csv" is another file than "feeder.csv" and replaces nothing. A folder of the name is no
    // file that a save could replace, and it stays whatever the answer. A link of the name is one, even a link to
    // nothing: the name is taken, and a save replaces the link itself.
    if (Files::holdsAFile(data().pathOf(view->fileName)))
        askToReplace(view->fileName);
    else
        save(view->fileName, view->comment, OlderFile::Kept);
    return false;
}

/// Nothing is written until the user has answered; the dialog waits out of sight meanwhile, with the texts as typed.
void ReadingPanel::askToReplace(const std::string& fileName) {
    _saveView->setVisible(false);
    const float s = uiScale();
    const Font font{FONT_REGULAR, 20 * s};
    // The box is never wider than the screen, so a long name loses its middle, and its line keeps its other words.
    const char* question = LocalizedString::getString("save.replace");
    std::string lineOfName;
    for (std::string line : StringUtils::split(question, "\n")) {
        if (const size_t name = line.find("%s"); name != std::string::npos)
            lineOfName = line.erase(name, 2);
    }
    const float room = director().getVisibleRect().size.width - 96 * s - font.measure(lineOfName);
    addChild(MessageBox::create(format(question, fitted(fileName, font, room).c_str()), localized("scene.confirm"),
                                MessageBox::YES_NO | MessageBox::ICON_QUESTION, this));
}

bool ReadingPanel::MessageBoxClosing(const MessageBox* /*box*/, MessageBoxResult result) {
    if (result == RESULT_YES)
        save(_saveView->fileName, _saveView->comment, OlderFile::Replaced);
    else
        _saveView->setVisible(true);
    return true;
}

/// A step in each frame, under a busy overlay, so that the link is polled and readings are stored meanwhile. The dialog
/// waits out of sight, for another try if the file could not be written. A save into a name that is free, even one
/// that the user chose to replace and that went meanwhile, does not replace a file that turns up while it is written:
/// then the user is asked.
void ReadingPanel::save(const std::string& fileName, const std::string& comment, OlderFile older) {
    const bool nameWasFree = !Files::holdsAFile(data().pathOf(fileName));
    _saving = datasource()->beginExport(_page->selection(), fileName, comment, &data(), older);
    _saveView->setVisible(false);
    Ptr<ModalBusy> overlay = addChild(ModalBusy::create());
    const auto whenDone = [this, overlay, fileName, nameWasFree] {
        overlay->close();
        if (std::exchange(_saving, nullptr)->succeeded()) {
            _saveView->close();
            return;
        }
        if (nameWasFree && Files::holdsAFile(data().pathOf(fileName))) {
            askToReplace(fileName);
            return;
        }
        _saveView->setVisible(true);
        refuse(notSavedKey(datasource()->storage()));
    };
    Slices::run(
        *this, [saving = _saving] { return saving->step(); }, whenDone);
}

/// Gives false, which keeps the save dialog open under the message for another try.
bool ReadingPanel::refuse(const char* messageKey) {
    addChild(MessageBox::createError(messageKey));
    return false;
}
