// The window's controls as plain state. Setting a value from code runs the control's
// handler at once, nested, as a user's change would; setting the value it already holds
// runs nothing. Views watch a control to mirror it and forward the user's events to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orvanta::ui {

using Handler = std::function<void()>;

class Control {
  public:
    explicit Control(std::string name) : name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    // Whether a user's click or choice reaches the control: hidden or disabled ones
    // ignore it, as on screen.
    bool acceptsUserInput() const { return visible_ && enabled_; }

    // `watcher` runs after every change of this control's state.
    void watch(Handler watcher) { watchers_.push_back(std::move(watcher)); }

  protected:
    void changed();
    static void run(const Handler& handler) {
        if (handler) {
            handler();
        }
    }

  private:
    std::string name_;
    bool visible_ = true;
    bool enabled_ = true;
    std::vector<Handler> watchers_;
};

// A control that shows a fixed or code-set text: labels, buttons, options, check boxes.
class CaptionedControl : public Control {
  public:
    CaptionedControl(std::string name, std::string caption)
        : Control(std::move(name)), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }

  protected:
    // True when the caption changed.
    bool replaceCaption(const std::string& caption);

  private:
    std::string caption_;
};

}  // namespace orvanta::ui
