/*
 * Gathers pictures, pages, colours, bleed and facing pages from parser events, then joins them in
 * facts(). The member part decides which elements matter, so it has to be right before a part's
 * events arrive. While a spread is read, a stack of open elements carries each one's matrix into
 * the spread's space and the box of its path, which gives pictures their place. Matching pictures
 * to pages and named colours to their definitions waits for facts(), so neither depends on which
 * was read first.
 */
#include "print_contents.h"

#include <paginox/link_lookup.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace paginox {

namespace {

// The start and the end of an element are both tested against this one list, which keeps
// placedDepth_ balanced.
constexpr std::string_view placedElements[] = {"Image", "PDF", "EPS", "ImportedPage",
                                               "PICT",  "WMF", "SVG"};

bool isPlaced(std::string_view name) {
    return std::find(std::begin(placedElements), std::end(placedElements), name) !=
           std::end(placedElements);
}

const char* attributeOf(const char** attributes, std::string_view name) {
    for (const char** attribute = attributes; attribute[0]; attribute += 2)
        if (name == attribute[0])
            return attribute[1];
    return nullptr;
}

std::string textOf(const char** attributes, std::string_view name) {
    const char* value = attributeOf(attributes, name);
    return value ? value : "";
}

// The numbers of a list such as "0 0 841.88 595.27"; stops at the first that is not one.
std::vector<double> numbersOf(std::string_view text) {
    // Eight is more than the six numbers of a matrix, so matrixOf() can still see that a list is
    // too long and refuse it.
    std::vector<double> numbers;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at < end && numbers.size() < 8) {
        while (at < end && *at == ' ')
            ++at;
        double value = 0;
        // Besides plain numbers this accepts "inf" and "nan", so a result need not be finite.
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == at)
            break;
        numbers.push_back(value);
        at = next;
    }
    return numbers;
}

std::optional<double> numberOf(const char** attributes, std::string_view name) {
    const char* value = attributeOf(attributes, name);
    if (!value)
        return std::nullopt;
    // Only the first number counts. An absent attribute and one that does not begin with a number
    // both give nothing, never zero.
    const auto numbers = numbersOf(value);
    if (numbers.empty())
        return std::nullopt;
    return numbers.front();
}

// "300 300": the lesser of the two.
std::optional<double> ppiOf(const char* text) {
    if (!text)
        return std::nullopt;
    const auto numbers = numbersOf(text);
    if (numbers.empty())
        return std::nullopt;
    return numbers.size() > 1 ? std::min(numbers[0], numbers[1]) : numbers[0];
}

// INX writes a pair as "rx_2_D_300_D_300": its count, then each value after a "D_".
std::optional<double> inxPpiOf(const char* text) {
    if (!text)
        return std::nullopt;
    std::string_view rest(text);
    std::optional<double> least;
    for (int values = 0; values < 2; ++values) {
        // Each round jumps past the next marker, so the leading count is not read as a value.
        // "rx_2_D_300_D_150" yields 300, then 150, and the lesser, 150, is returned.
        const std::size_t marker = rest.find("_D_");
        if (marker == std::string_view::npos)
            break;
        rest.remove_prefix(marker + 3);
        double value = 0;
        const auto [next, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc())
            break;
        least = least ? std::min(*least, value) : value;
    }
    return least;
}

std::optional<std::array<double, 6>> matrixOf(const char* text) {
    if (!text)
        return std::nullopt;
    const auto numbers = numbersOf(text);
    if (numbers.size() != 6)
        return std::nullopt;
    return std::array<double, 6>{numbers[0], numbers[1], numbers[2],
                                 numbers[3], numbers[4], numbers[5]};
}

// outer after inner: a point of the inner's space into the outer's.
std::array<double, 6> compose(const std::array<double, 6>& outer,
                              const std::array<double, 6>& inner) {
    // The order of the arguments matters. With an outer {2, 0, 0, 2, 5, 5} and an inner shift by
    // 10 and 20, the result shifts by 25 and 45; the other way round it would shift by 15 and 25.
    const auto& [a, b, c, d, tx, ty] = outer;
    return {a * inner[0] + c * inner[1],      b * inner[0] + d * inner[1],
            a * inner[2] + c * inner[3],      b * inner[2] + d * inner[3],
            a * inner[4] + c * inner[5] + tx, b * inner[4] + d * inner[5] + ty};
}

std::pair<double, double> apply(const std::array<double, 6>& m, double x, double y) {
    return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

// Bounds the search in facts(), which compares a picture with the pages of its spread one by one.
constexpr std::size_t mostPagesInASpread = 100;

constexpr std::array<double, 6> identity = {1, 0, 0, 1, 0, 0};

ColourModel modelOf(std::string_view model) {
    if (model == "Spot")
        return ColourModel::Spot;
    if (model == "Registration")
        return ColourModel::Registration;
    if (model == "MixedInkModel")
        return ColourModel::MixedInk;
    // An absent or unfamiliar model counts as a process colour.
    return ColourModel::Process;
}

// An unnamed colour ("$ID/", as a gradient or a frame's own colour leaves it) is named by its
// values, as the swatches panel names new colours: "C=11 M=95 Y=100 K=2".
std::string nameOfColour(const char** attributes) {
    std::string name = textOf(attributes, "Name");
    if (!name.empty() && name != "$ID/")
        return name;
    const std::string space = textOf(attributes, "Space");
    const char* letters = space == "CMYK"  ? "CMYK"
                          : space == "RGB" ? "RGB"
                          : space == "LAB" ? "Lab"
                                           : "";
    const auto values = numbersOf(textOf(attributes, "ColorValue"));
    name.clear();
    // Stops at the shorter of the values and the letters, so a space without letters gives no name
    // and falls back to "$ID/". For RGB, "255 0 12.344" becomes "R=255 G=0 B=12.34".
    for (std::size_t i = 0; i < values.size() && letters[i]; ++i) {
        char value[48];
        std::snprintf(value, sizeof value, "%s%c=%g", i ? " " : "", letters[i],
                      std::round(values[i] * 100) / 100);
        name += value;
    }
    return name.empty() ? std::string("$ID/") : name;
}

bool namesAColour(std::string_view value) {
    return value.rfind("Color/", 0) == 0 || value.rfind("Tint/", 0) == 0 ||
           value.rfind("Gradient/", 0) == 0;
}

// Swatch lists name colours without using them.
bool listsSwatches(std::string_view name) {
    return name == "ColorGroupSwatch" || name == "Tint" || name == "GradientStop" ||
           name == "Color" || name == "Gradient" || name == "ColorGroup";
}

} // namespace

void PrintContents::elementStarted(std::string_view name, const char** attributes) {
    // Counted before any early return, because elementEnded() counts down for each element
    // whatever its part.
    ++depth_;
    if (part == PrintPart::Preferences) {
        if (name == "DocumentPreference") {
            preferencesRead(attributes);
            // Nothing else in this part is wanted, so parsing can end here; without a stream the
            // remaining elements are merely passed over.
            if (stream)
                stream->stop();
        }
        return;
    }
    // Definitions are taken in every part but the preferences, since a file that is not split into
    // parts holds them among its other elements.
    if (name == "Color" || name == "Tint" || name == "Gradient" || name == "GradientStop")
        colourDefined(name, attributes);
    if (part == PrintPart::Graphic)
        return;
    if (!listsSwatches(name)) {
        coloursNamed(attributes);
        // Elements with names such as "FillColor" can hold the colour as text, which is collected
        // until the next element ends.
        if (name.size() > 5 && name.substr(name.size() - 5) == "Color")
            colourText_.emplace();
    }

    if (name == "Spread" || name == "MasterSpread") {
        if (name == "MasterSpread")
            masterName_ = textOf(attributes, "Name");
        // Master spreads get an entry too, so the last index is that of the spread being read.
        spreadPages_.emplace_back();
        // The spread's own matrix is left out: pictures and pages are compared within the spread,
        // so its space is the common one.
        open_.push_back({identity, {}});
        depthOfOpen_.push_back(depth_);
        return;
    }
    if (inSpread() && !open_.empty()) {
        if (name == "PathPointType") {
            const auto anchor = numbersOf(textOf(attributes, "Anchor"));
            if (anchor.size() == 2) {
                // Anchors are in the space of the innermost open element and are moved into the
                // spread's before the box grows. With a shift by 10 and 20, anchors 0 0 and 100 50
                // give a box from 10, 20 to 110, 70. The empty flag lets the first point start the
                // box, so the origin does not slip in.
                const auto [x, y] = apply(open_.back().toSpread, anchor[0], anchor[1]);
                Box& box = open_.back().box;
                if (box.empty)
                    box = {x, y, x, y, false};
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y), false};
            }
            return;
        }
        if (name == "Page")
            pageStarted(attributes);
    }
    if (isPlaced(name))
        pictureStarted(name, attributes);
    else if (name == "imag")
        inxPictureStarted(attributes);
    else if (name == "Link" && placedDepth_ > 0 && !pictures_.empty()) {
        PlacedPicture& picture = pictures_.back().picture;
        // The item was the element's Self until now. A picture without a link keeps that, while
        // one with a link is listed by its file name.
        picture.link = textOf(attributes, "LinkResourceURI");
        if (!picture.link.empty())
            picture.item = linkFileName(picture.link);
    }
    // Pushed only after the page and picture handlers have run. pageStarted() applies the page's
    // matrix itself and would apply it twice, and pictureStarted() needs the frame, not the
    // picture, on top of the stack.
    if (inSpread() && !open_.empty())
        if (const auto matrix = matrixOf(attributeOf(attributes, "ItemTransform"))) {
            open_.push_back({compose(open_.back().toSpread, *matrix), {}});
            depthOfOpen_.push_back(depth_);
        }
}

void PrintContents::text(std::string_view text) {
    // Names of colours are short; a long text is no name.
    if (colourText_ && colourText_->size() + text.size() <= 1024)
        colourText_->append(text);
}

void PrintContents::elementEnded(std::string_view name) {
    if (colourText_) {
        // The text is judged only at the end, as it may arrive in several pieces.
        if (namesAColour(*colourText_) && named_.size() < 2 * mostPrintItems)
            named_.insert(std::move(*colourText_));
        colourText_.reset();
    }
    // Elements without a matrix pushed nothing, so the stack is popped only where the recorded
    // depth matches. This needs depth_ as it was at the start, which is why it is lowered last.
    if (!depthOfOpen_.empty() && depthOfOpen_.back() == depth_) {
        open_.pop_back();
        depthOfOpen_.pop_back();
    }
    // Stops met outside a gradient must not be added to the one just closed.
    if (name == "Gradient")
        gradient_.clear();
    if ((isPlaced(name) || name == "imag") && placedDepth_ > 0)
        --placedDepth_;
    --depth_;
}

PrintContents::PlacedOnPage* PrintContents::newPicture() {
    // Raised even when the picture is then refused, because the end of the element lowers it all
    // the same.
    ++placedDepth_;
    if (pictures_.size() >= mostPrintItems)
        return nullptr;
    return &pictures_.emplace_back();
}

void PrintContents::pictureStarted(std::string_view name, const char** attributes) {
    PlacedOnPage* placed = newPicture();
    if (!placed)
        return;
    PlacedPicture& picture = placed->picture;
    picture.item = textOf(attributes, "Self");
    picture.hasPixels = name == "Image";
    picture.kind = textOf(attributes, "ImageTypeName");
    // "$ID/JPEG" becomes "JPEG"; a bare "$ID/" becomes empty and gives way to the element's name.
    if (picture.kind.rfind("$ID/", 0) == 0)
        picture.kind.erase(0, 4);
    if (picture.kind.empty())
        picture.kind = name;
    picture.effectivePpi = ppiOf(attributeOf(attributes, "EffectivePpi"));
    picture.actualPpi = ppiOf(attributeOf(attributes, "ActualPpi"));
    picture.spaceAsRecorded = textOf(attributes, "Space");
    picture.space = pictureSpaceOf(picture.spaceAsRecorded);
    // A picture on a master goes by the master's name. It gets no centre, so facts() neither looks
    // for its page nor puts it on the pasteboard.
    if (part == PrintPart::MasterSpread && !masterName_.empty())
        picture.page = masterName_;
    else if (part == PrintPart::Spread && !open_.empty()) {
        placed->spread = int(spreadPages_.size()) - 1;
        // The frame holding the picture is the innermost open element; its path gives its place.
        const Box& frame = open_.back().box;
        // The middle of the frame decides, so a picture running over a page's edge still belongs
        // to one page. The frame's path must have been read by now; with an empty box the page
        // stays unknown.
        const double x = (frame.left + frame.right) / 2;
        const double y = (frame.top + frame.bottom) / 2;
        // A place that is no number is no place: the page stays unknown, not the pasteboard.
        if (!frame.empty && std::isfinite(x) && std::isfinite(y))
            placed->centre = {x, y};
    }
}

// No place is recorded for these pictures, so facts() leaves their page unknown and does not count
// them as on the pasteboard.
void PrintContents::inxPictureStarted(const char** attributes) {
    PlacedOnPage* placed = newPicture();
    if (!placed)
        return;
    PlacedPicture& picture = placed->picture;
    picture.item = textOf(attributes, "Self");
    if (picture.item.rfind("rc_", 0) == 0)
        picture.item.erase(0, 3);
    picture.kind = "Image";
    picture.effectivePpi = inxPpiOf(attributeOf(attributes, "Eppi"));
    picture.actualPpi = inxPpiOf(attributeOf(attributes, "Appi"));
    picture.spaceAsRecorded = textOf(attributes, "clsp");
    picture.space = pictureSpaceOf(picture.spaceAsRecorded);
}

void PrintContents::colourDefined(std::string_view name, const char** attributes) {
    const std::string self = textOf(attributes, "Self");
    // Set even for a definition that is not kept, so facts() can tell a file that uses no colour
    // from one that does not record them.
    coloursSeen_ = true;
    if (name == "GradientStop") {
        // Stops belong to the gradient still open. If that one was refused below, gradient_ is
        // empty and its stops are dropped with it.
        if (!gradient_.empty() && madeOf_[gradient_].size() < 64)
            madeOf_[gradient_].push_back(textOf(attributes, "StopColor"));
        return;
    }
    // Colours, tints and gradients share one limit, and facts() tests the same sum to report that
    // some were not read.
    if (self.empty() || defined_.size() + madeOf_.size() >= mostPrintItems)
        return;
    if (name == "Color")
        defined_[self] = {nameOfColour(attributes), modelOf(textOf(attributes, "Model")),
                          textOf(attributes, "Space")};
    else if (name == "Tint")
        madeOf_[self] = {textOf(attributes, "BaseColor")};
    else if (name == "Gradient") {
        gradient_ = self;
        // Makes the entry at once, so a gradient without stops is known and counted too.
        madeOf_[self];
    }
}

void PrintContents::coloursNamed(const char** attributes) {
    for (const char** attribute = attributes; attribute[0]; attribute += 2) {
        const std::string_view value = attribute[1];
        // Self is the element's own name, not a use of a colour.
        if (namesAColour(value) && std::strcmp(attribute[0], "Self") != 0 &&
            named_.size() < 2 * mostPrintItems)
            named_.emplace(value);
    }
}

void PrintContents::pageStarted(const char** attributes) {
    const auto bounds = numbersOf(textOf(attributes, "GeometricBounds"));
    const auto matrix = matrixOf(attributeOf(attributes, "ItemTransform"));
    if (bounds.size() != 4)
        return;
    // The bounds run top, left, bottom, right, so y comes before x, unlike the corners of a Box.
    const double top = bounds[0], left = bounds[1], bottom = bounds[2], right = bounds[3];
    const std::string name = textOf(attributes, "Name");
    SpreadPage page{name, {}};
    const auto toSpread = compose(open_.back().toSpread, matrix.value_or(identity));
    // Two opposite corners are mapped and then sorted by the minimum and maximum, so a page
    // mirrored or turned by a quarter still has its left below its right.
    for (const auto& [x, y] : {std::pair{left, top}, std::pair{right, bottom}}) {
        const auto [sx, sy] = apply(toSpread, x, y);
        Box& box = page.box;
        if (box.empty)
            box = {sx, sy, sx, sy, false};
        box = {std::min(box.left, sx), std::min(box.top, sy), std::max(box.right, sx),
               std::max(box.bottom, sy), false};
    }
    // InDesign holds at most ten pages in a spread; more are not looked at for the pictures.
    if (spreadPages_.back().size() < mostPagesInASpread)
        spreadPages_.back().push_back(page);
    // Pages of masters serve only for placing and are not listed. The size comes from the bounds
    // before any matrix: "0 0 841.88 595.27" is 595.27 wide and 841.88 high.
    if (part == PrintPart::Spread && pages_.size() < mostPrintItems)
        pages_.push_back({name, right - left, bottom - top});
}

void PrintContents::preferencesRead(const char** attributes) {
    const auto side = [&](std::string_view name) { return numberOf(attributes, name); };
    const auto top = side("DocumentBleedTopOffset");
    const auto bottom = side("DocumentBleedBottomOffset");
    const auto inside = side("DocumentBleedInsideOrLeftOffset");
    const auto outside = side("DocumentBleedOutsideOrRightOffset");
    // A bleed with a side absent or unreadable stays unknown as a whole, so no side is passed off
    // as zero.
    if (top && bottom && inside && outside)
        bleed_ = Bleed{*top, *bottom, *inside, *outside};
    const std::string facing = textOf(attributes, "FacingPages");
    // An absent attribute leaves this unknown; any value but "true" means false.
    if (!facing.empty())
        facingPages_ = facing == "true";
}

PrintFacts PrintContents::facts() const {
    PrintFacts facts;
    {
        // Set even when no picture was found, so the list is then empty and not unknown.
        facts.pictures.emplace();
        for (const PlacedOnPage& placed : pictures_) {
            PlacedPicture picture = placed.picture;
            if (placed.centre && placed.spread >= 0)
                for (const SpreadPage& page : spreadPages_[std::size_t(placed.spread)]) {
                    // The edges count as inside and the first match wins, so a centre exactly on
                    // the line between two pages goes to the one read first.
                    const auto [x, y] = *placed.centre;
                    if (x >= page.box.left && x <= page.box.right && y >= page.box.top &&
                        y <= page.box.bottom) {
                        picture.page = page.name;
                        break;
                    }
                }
            // Needs a known place that no page holds: with one page from 0 to 595.27 across, a
            // centre at 700 is on the pasteboard.
            picture.onPasteboard = placed.centre && placed.spread >= 0 && !picture.page;
            facts.pictures->push_back(std::move(picture));
        }
    }
    if (pictures_.size() >= mostPrintItems)
        facts.ignored.push_back("pictures past the first " + std::to_string(mostPrintItems) +
                                " not read");
    // A file that defines no colour does not record them (INX spells its colours in a way not
    // read here): they stay unknown.
    if (coloursSeen_) {
        std::set<std::string, std::less<>> used;
        const auto use = [&](const std::string& name, int depth, const auto& self) -> void {
            // A tint or gradient is followed down to the colours it is made of: a gradient of a
            // tint of a colour reaches the colour at depth 2. The limit also ends definitions that
            // name each other in a circle.
            if (depth > 4)
                return;
            if (defined_.count(name))
                used.insert(name);
            else if (const auto madeOf = madeOf_.find(name); madeOf != madeOf_.end())
                for (const std::string& ingredient : madeOf->second)
                    self(ingredient, depth + 1, self);
        };
        for (const std::string& name : named_)
            use(name, 0, use);
        facts.colours.emplace();
        // The set gives each colour once, sorted by its key. Only names found in defined_ were put
        // in, so at() finds them all.
        for (const std::string& name : used)
            facts.colours->push_back(defined_.at(name));
        if (defined_.size() + madeOf_.size() >= mostPrintItems)
            facts.ignored.push_back("colours past the first " + std::to_string(mostPrintItems) +
                                    " not read");
    }
    if (!pages_.empty())
        facts.pages = pages_;
    facts.bleed = bleed_;
    facts.facingPages = facingPages_;
    // Comes last so that it works on the facts filled in above.
    setAsideImpossibleValues(facts);
    return facts;
}

} // namespace paginox
