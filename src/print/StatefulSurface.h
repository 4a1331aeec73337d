// The state that every print surface keeps alike: the origin, the current position, the
// font and the thickness of rules, all as the system last set them.
#pragma once

#include <string>

#include "PrintSurface.h"

namespace orvanta {

class StatefulSurface : public PrintSurface {
  public:
    void setScaleLeft(float twips) override { scaleLeft_ = twips; }
    void setScaleTop(float twips) override { scaleTop_ = twips; }
    float currentX() const override { return x_; }
    float currentY() const override { return y_; }
    void setCurrentX(float twips) override { x_ = twips; }
    void setCurrentY(float twips) override { y_ = twips; }
    void setFontName(const std::string& name) override { fontName_ = name; }
    void setFontSize(float points) override { fontSize_ = points; }
    void setFontBold(bool bold) override { fontBold_ = bold; }
    void setFontItalic(bool italic) override { fontItalic_ = italic; }
    void setDrawWidth(int pixels) override { drawWidth_ = pixels; }

    float scaleLeft() const { return scaleLeft_; }
    float scaleTop() const { return scaleTop_; }
    const std::string& fontName() const { return fontName_; }
    float fontSize() const { return fontSize_; }
    bool fontBold() const { return fontBold_; }
    bool fontItalic() const { return fontItalic_; }
    int drawWidth() const { return drawWidth_; }

  private:
    float scaleLeft_ = 0;
    float scaleTop_ = 0;
    float x_ = 0;
    float y_ = 0;
    std::string fontName_ = "Arial";
    float fontSize_ = 10;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    int drawWidth_ = 1;
};

}  // namespace orvanta
