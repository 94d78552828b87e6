#pragma once
// The windows of the army list builder: the army list window, made with the whole (its
// creation loads the catalogue), and the dialogs, each made the first time it is asked for,
// so that the army list window shows without waiting for windows the player may never open.

#include <filesystem>
#include <functional>
#include <memory>

#include "ordovan/gui/Main.h"
#include "ordovan/gui/Print.h"
#include "ordovan/gui/Specs.h"
#include "ordovan/gui/Squad.h"
#include "ordovan/gui/Units.h"

namespace korvath {
class Prompts;
}

namespace ordovan {

struct ComVars;

// A window made, and joined to the others, the first time it is asked for.
template <typename T>
class OnFirstUse {
public:
    // `make` builds the window; `join` is then given it, already held here, so that windows
    // pointing at each other can be joined in either order.
    void Set(std::function<std::unique_ptr<T>()> make, std::function<void(T&)> join) {
        make_ = std::move(make);
        join_ = std::move(join);
    }
    T* get() const {
        if (window_ == nullptr && make_) {
            window_ = make_();
            if (join_)
                join_(*window_);
        }
        return window_.get();
    }
    T* operator->() const { return get(); }
    // The window when it has been made; never makes it.
    T* made() const { return window_.get(); }
    T& operator*() const { return *get(); }
    void reset() { window_.reset(); }

private:
    std::function<std::unique_ptr<T>()> make_;
    std::function<void(T&)> join_;
    mutable std::unique_ptr<T> window_;
};

class OrdovanWindows {
public:
    // The catalogue has been loaded into vars (FindAndLoadCatalogue); `catalogue` says how.
    OrdovanWindows(ComVars& vars, korvath::Prompts& prompts, const CatalogueResult& catalogue);
    // Loads the catalogue from that one folder first.
    OrdovanWindows(ComVars& vars, korvath::Prompts& prompts,
                   const std::filesystem::path& catalogueDir);
    ~OrdovanWindows();

    std::unique_ptr<TForm1> Form1;
    OnFirstUse<TForm2> Form2;
    OnFirstUse<TForm4> Form4;
    OnFirstUse<TForm5> Form5;
    OnFirstUse<TForm6> Form6;
    OnFirstUse<TForm7> Form7;
    OnFirstUse<TForm8> Form8;
};

}  // namespace ordovan
