#pragma once

#include "platform/ButtonIcon.h"
#include "win32/background/Worker.h"
#include "win32/system/Win32.h"
#include "win32/windows/ButtonArray.h"
#include "win32/windows/PrivateMessages.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vontaro::win32 {

struct IconBatch;

// The icons of the buttons' programs. They are read on the worker, which hands them to the
// window's thread in batches through its result queue; everything else happens on the window's
// thread. The icons are kept by program path and size for as long as the window lives, so a
// page shown again, or another button of the same program, shows its icon at once. What is
// asked goes to the worker when the window has nothing else to do, from Start on: a timer's
// message comes only after every paint, so the window, or the page turned to, shows first.
class ButtonIcons {
public:
    static constexpr UINT_PTR kReadTimer = WindowTimer::kIconReads;

    ButtonIcons(ButtonArray& buttons, Worker& worker) : buttons_(buttons), worker_(worker) {}
    ~ButtonIcons();
    ButtonIcons(const ButtonIcons&) = delete;
    ButtonIcons& operator=(const ButtonIcons&) = delete;

    // The window whose timer hands the requests to the worker.
    void Attach(HWND window) { window_ = window; }
    // Element index shows the icon of what commandLine starts, as icon asks: at once when it
    // is known, else once it has been read.
    void Set(int index, const std::string& commandLine, ButtonIcon icon);
    // Element index was unloaded: what it asked for no longer counts.
    void Forget(int index);
    // Whether any button asked for an icon.
    bool Wanted() const { return !wanted_.empty(); }
    // The window has shown: reading may begin. Once is enough.
    void Start();
    // A WM_TIMER: true when it was the one that hands the requests to the worker.
    bool OnTimer(UINT_PTR timer);
    // The buttons' height in pixels changed with the DPI: the shown ones ask for icons of the
    // new size, the others when they are shown again.
    void Resize();

private:
    struct Icons {
        HICON program = nullptr;
        HICON greyed = nullptr;
    };
    struct ElementIcon {
        std::string commandLine;
        ButtonIcon icon = ButtonIcon::None;
    };
    using Key = std::pair<std::string, int>; // a command line or a program path, and a size

    void Apply(int index);
    // What the worker read, taken on the window's thread.
    void TakeBatch(IconBatch& batch);
    void Ask(const std::string& commandLine, int side);
    // One icon read: kept, and shown on the buttons waiting for it.
    void Take(const std::string& commandLine, int side, const std::string& program, HICON icon);
    void Schedule();

    ButtonArray& buttons_;
    Worker& worker_;
    HWND window_ = nullptr;
    bool started_ = false;
    bool scheduled_ = false;
    std::map<int, ElementIcon> wanted_;
    // Command line -> the program it starts; empty when it starts none.
    std::map<std::string, std::string> programs_;
    // Program path in capitals and size -> its icons; null icons when it has none.
    std::map<Key, Icons> icons_;
    // Command lines and sizes asked for and not read yet, with the elements waiting for them.
    std::map<Key, std::set<int>> asked_;
    // Asked for and not handed to the worker yet.
    std::vector<Key> pending_;
};

} // namespace vontaro::win32
