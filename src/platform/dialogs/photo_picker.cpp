/*
 * Shows the pictures of a folder in a scrolling list with a preview, and writes the chosen one to
 * a destination. The constructor lays the window out from top to bottom and scans the folder once,
 * so files that appear later are not listed. Selecting a row records its path, which choose later
 * hands to the copying function. Cancelling and a successful copy both end in close, which needs
 * the picker to have a parent by then.
 */
#include "platform/dialogs/photo_picker.h"

#include <algorithm>
#include <cctype>

#include "platform/controls/scroll_view.h"
#include "platform/dialogs/dialog_parts.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/folders.h"
#include "platform/palette.h"
#include "platform/picture_file.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr double PANEL_HEIGHT = 496;
constexpr Size PREVIEW_SIZE = {DIALOG_INNER_WIDTH, 160};
constexpr double TITLE_HEIGHT = 32;
constexpr double ROW_HEIGHT = 36;
constexpr double ROW_GAP = 2;
constexpr double ROW_INDENT = 8;
// Each row is built up front as two nodes, so this bounds the cost of opening a very large folder.
constexpr std::size_t MOST_ROWS = 500;
constexpr int LONGEST_SIDE = 1024;

// Goes by the name alone, without opening the file, so a listed file may still fail to load or to
// be copied. Letters are lowered first, so "A.JPG" counts as well.
bool isPicture(const Path& file) {
    std::string extension = file.extension().string();
    // std::tolower is undefined for negative values, which a plain char holds for letters outside
    // ASCII on many platforms.
    for (char& letter : extension) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (const char* known : {".png", ".jpg", ".jpeg", ".webp", ".gif", ".bmp"}) {
        if (extension == known) return true;
    }
    return false;
}

/// Those in the folder and in the folders directly below it, where screenshots and camera imports go.
std::vector<Path> newestPicturesIn(const Path& folder) {
    namespace fs = std::filesystem;
    // The time stands first in the pair, so sorting compares times and turns to the paths only for
    // equal ones.
    std::vector<std::pair<fs::file_time_type, Path>> dated;
    std::error_code error;
    // The overloads with an error code do not throw. A folder that is missing gives an empty list,
    // and an error on the way ends the walk but keeps what was found.
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const bool isHidden = entry->path().filename().string().starts_with('.');
        // Entries of the folder itself have depth 0 and may be entered; those one level down may
        // not. So "Trips/a.png" is found and "Trips/May/b.png" is not. This has to happen before
        // the iterator is moved on.
        if (isHidden || entry.depth() > 0) entry.disable_recursion_pending();
        std::error_code ignored;
        if (!isHidden && isPicture(entry->path()) && entry->is_regular_file(ignored)) {
            // If the time cannot be read, the call returns the earliest possible one, which puts
            // the picture at the end.
            dated.emplace_back(entry->last_write_time(ignored), entry->path());
        }
    }
    // Sorting comes before the cut, so the rows that are dropped are the oldest.
    std::ranges::sort(dated, std::greater());
    dated.resize(std::min(dated.size(), MOST_ROWS));
    std::vector<Path> pictures;
    for (auto& [time, path] : dated) pictures.push_back(std::move(path));
    return pictures;
}

}  // namespace

PhotoPicker::PhotoPicker(Platform& platform, Path destination, std::function<void(bool)> onDone)
    : platform_(platform), destination_(std::move(destination)), onDone_(std::move(onDone)) {
    insert(makePanel({DIALOG_WIDTH, PANEL_HEIGHT}));
    // Positions count from the middle of the panel, so the top margin starts at 24 - 248 = -224.
    double top = DIALOG_MARGIN - PANEL_HEIGHT / 2;
    const auto title = makeDialogText(platform_, platform_.folders().pictures.filename().string(), DialogText::Title);
    title->y = top;
    insert(title);
    top += TITLE_HEIGHT;

    add<Rect>(PREVIEW_SIZE, palette::INK)->y = top + PREVIEW_SIZE.height / 2;
    // Must exist before addList runs, because that already selects the first picture or shows a
    // notice, and both draw in here.
    preview_ = add<Group>();
    preview_->y = top + PREVIEW_SIZE.height / 2;
    top += PREVIEW_SIZE.height + DIALOG_GAP;

    const double buttonsTop = PANEL_HEIGHT / 2 - DIALOG_MARGIN - DIALOG_BUTTON_HEIGHT;
    // The list takes what the fixed parts leave: from -20 to 172, which is 192 units or a little
    // over five rows.
    addList({-DIALOG_INNER_WIDTH / 2, top, DIALOG_INNER_WIDTH, buttonsTop - DIALOG_GAP - top});
    addButtons(buttonsTop + DIALOG_BUTTON_HEIGHT / 2);
}

void PhotoPicker::addList(Box place) {
    const auto list = add<ScrollView>(platform_.tweens(), ScrollViewOptions{.size = {place.width, place.height},
                                                                            .scrollsHorizontally = false,
                                                                            .hideScrollBar = false,
                                                                            .background = palette::SAND});
    list->moveTo(place.centre());
    double top = 0;
    for (const Path& picture : newestPicturesIn(platform_.folders().pictures)) {
        addRow(*list, picture, top + ROW_HEIGHT / 2);
        top += ROW_HEIGHT;
    }
    list->setScrollSize({place.width, top});
    // addRow selects the first row it makes, so no selection means that no row was added.
    if (!selectedRow_) showNotice("There are no pictures here.");
}

void PhotoPicker::addRow(ScrollView& list, const Path& picture, double y) {
    const auto row =
        list.content().add<Rect>(Size{DIALOG_INNER_WIDTH - 2 * ROW_GAP, ROW_HEIGHT - ROW_GAP}, palette::PARCHMENT);
    row->id = "photo";
    // The gap lies above the row: the first slot runs from 0 to 36, and its rectangle from 2 to
    // 36.
    row->moveTo({DIALOG_INNER_WIDTH / 2, y + ROW_GAP / 2});
    // The touch goes on to the list, which scrolls; only a tap selects.
    row->onTouch = [this, picture, row = row.get()](const TouchEvent& event) {
        // The handler holds the row as a bare pointer. A shared one, kept inside the row's own
        // handler, would be a cycle that never lets the row go.
        if (event.phase == TouchPhase::Tap) select(picture, *row);
        return false;
    };
    // The name is a sibling of the row, not its child, so it takes the row's y and counts x from
    // the list's left edge.
    const auto name = list.content().add<Text>(picture.filename().string(), TextStyle{.font = platform_.systemFont()});
    name->anchorX = 0;
    name->moveTo({ROW_INDENT, row->y});
    name->fill = palette::DARKEST_WOOD;
    // The newest picture starts out selected, so the preview is filled and OK has something to act
    // on.
    if (!selectedRow_) select(picture, *row);
}

void PhotoPicker::addButtons(double y) {
    const double width = (DIALOG_INNER_WIDTH - DIALOG_GAP) / 2;
    const auto confirm = makeButton(platform_, {"photoChoose", "OK", width, true, [this] { choose(); }});
    const auto cancel = makeButton(platform_, {"photoCancel", "Cancel", width, false, [this] { close(false); }});
    // Each button is 122 wide with its middle 67 from the centre, which leaves the gap of 12
    // between them and lines up their outer edges with the list.
    confirm->moveTo({-(width + DIALOG_GAP) / 2, y});
    cancel->moveTo({(width + DIALOG_GAP) / 2, y});
    insert(confirm);
    insert(cancel);
}

void PhotoPicker::select(const Path& picture, Rect& row) {
    if (selectedRow_) selectedRow_->fill = palette::PARCHMENT;
    selectedRow_ = &row;
    selectedRow_->fill = palette::GOLD;
    // Recorded before the picture is loaded, so a picture without a preview stays selected and
    // choose still tries to copy it.
    selected_ = picture;

    const TexturePtr texture = platform_.display().loadTexture(picture);
    if (!texture) return showNotice("This picture cannot be shown.");
    preview_->removeChildren();
    const Size size = texture->size();
    // The smaller ratio fits the whole picture in. One of 1024 by 768 is scaled by 160 / 768 to
    // about 213 by 160, and one of 64 by 64 grows by 2.5.
    preview_->add<Image>(texture)->setScale(
        std::min(PREVIEW_SIZE.width / size.width, PREVIEW_SIZE.height / size.height));
}

void PhotoPicker::showNotice(const std::string& notice) {
    preview_->removeChildren();
    const auto text = makeDialogText(platform_, notice, DialogText::Body);
    // Overrides the hanging anchor of dialog text, so the notice is centred on the preview however
    // many lines it has.
    text->anchorY = 0.5;
    text->fill = palette::PARCHMENT;
    preview_->insert(text);
}

void PhotoPicker::choose() {
    // Nothing is selected when the list is empty, and then OK means the same as Cancel.
    if (selected_.empty()) return close(false);
    // A failed copy leaves the window open, so another picture can be picked.
    if (!copyPictureAsPng(selected_, destination_, LONGEST_SIDE)) return showNotice("This picture cannot be used.");
    close(true);
}

void PhotoPicker::close(bool isChosen) {
    // Moved to a local first, because removing the parent may destroy this picker and its members.
    // After the removal only locals are used. The callback finds the window already gone, so it
    // can open another.
    const auto onDone = std::move(onDone_);
    parent()->removeSelf();
    onDone(isChosen);
}

}  // namespace gm
