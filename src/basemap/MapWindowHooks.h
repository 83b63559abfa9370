#pragma once
// What the base map asks of the window that shows it: the zoom buttons of
// the main tool bar and of the floating Display tool bar, the system beep
// and the kept picture of the map canvas. The main window implements it;
// tests record the calls. Every call has a do-nothing default.

#include <QString>

class MapWindowHooks {
public:
    enum class ZoomButton { ZoomIn, ZoomOut };
    enum class ToolBar { Main, Floating };

    virtual ~MapWindowHooks() = default;
    virtual void SetZoomButtonEnabled(ZoomButton button, ToolBar bar, bool enabled) {}
    virtual void Beep() {}
    // The kept picture of the map canvas goes (the base map is stale).
    virtual void DropKeptPicture() {}
};

// Records the calls; for tests and for running without a window.
class RecordingMapHooks : public MapWindowHooks {
public:
    void SetZoomButtonEnabled(ZoomButton button, ToolBar bar, bool enabled) override
    {
        enabled_[static_cast<int>(button)][static_cast<int>(bar)] = enabled;
    }
    void Beep() override { ++beeps; }
    void DropKeptPicture() override { ++drops; }
    bool IsEnabled(ZoomButton button, ToolBar bar) const
    {
        return enabled_[static_cast<int>(button)][static_cast<int>(bar)];
    }

    int beeps = 0;
    int drops = 0;

private:
    bool enabled_[2][2] = {{true, true}, {true, true}};
};
