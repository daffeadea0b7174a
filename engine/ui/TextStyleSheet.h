#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named text styles: "<style=H1>Title</style>" stands for the style's opening tags, the text and
// its closing tags.
class TextStyleSheet {
  public:
    struct Style {
        std::string name;
        std::string opening;
        std::string closing;
    };

    void Add(std::string name, std::string opening, std::string closing);
    const Style* Find(std::string_view name) const;
    const std::vector<Style>& styles() const { return styles_; }

    // The sheet texts use unless they have their own: H1, H2 and H3 titles and C1 highlights.
    static const std::shared_ptr<TextStyleSheet>& Default();
    static void SetDefault(std::shared_ptr<TextStyleSheet> sheet);

  private:
    std::vector<Style> styles_;
};

}  // namespace engine
