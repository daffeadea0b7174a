#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class UIPartSpecs;

// A rating of a part, 0..10 segments lit under its label.
struct PartRating {
    std::string label;
    int lit = 0;  // segments of 10
    bool operator==(const PartRating&) const = default;
};

// A part's figures as every workshop window shows them in its part block (`UIPartSpecs`): the lines
// naming the part, its figure lines, then its ratings as segmented bars. The inspection, a
// catalogue card, the purchase question and the repair window all draw them here, so one part reads
// the same in each.
struct PartFigures {
    std::vector<std::string> lines;  // names first, then figures
    size_t names = 0;                // how many of the first lines name the part
    std::vector<PartRating> ratings;

    // How a window sizes the rows: font sizes in points, heights in canvas units.
    struct Look {
        float nameSize = 22.0f;
        float figureSize = 17.0f;
        float nameHeight = 30.0f;
        float figureHeight = 24.0f;
        float ratingHeight = 56.0f;
        float spacing = 6.0f;  // between rows
        int ratingsAbreast = 1;
        bool greyFigures = false;  // figures in the muted grey under a white name
    };

    // The figure lines without the names.
    std::vector<std::string> Figures() const;
    // The same part without its name lines, for a window whose title already names it.
    PartFigures Unnamed() const;
    bool empty() const { return lines.empty() && ratings.empty(); }

    // Fills `block`'s list with the rows, what it held before removed; a part with nothing to show
    // hides the list.
    void Show(UIPartSpecs& block, const Look& look) const;
};

}  // namespace game
