#pragma once

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <string>

namespace Tollmere::Platform {

// A shared library opened when it is first needed rather than when the program starts, for
// libraries that bring in many of their own and that most runs never use (a headless game
// draws no text and plays no sound). Natively only; the web build links everything.
class LateLibrary {
public:
    // Opens the library by its installed name (its soname); IsOpen says whether it was found.
    explicit LateLibrary(const char* soname) {
#ifndef __EMSCRIPTEN__
        _handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
#else
        (void)soname;
#endif
    }
    // Kept open for the process's life: what it made (fonts, a sound thread) may outlive this.
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    bool IsOpen() const {
        return _handle != nullptr;
    }

    // Points `function` at the library's function of that name; false when it has none.
    template <class F>
    bool Find(const char* name, F& function) const {
#ifndef __EMSCRIPTEN__
        function = _handle ? reinterpret_cast<F>(dlsym(_handle, name)) : nullptr;
#else
        (void)name;
        function = nullptr;
#endif
        return function != nullptr;
    }

private:
    void* _handle = nullptr;
};

// A table of a late library's functions, opened and filled once for the process's life by
// `findAll(library, table)` (true when it found every one). Null, with a sentence about `what`
// the library is in `error`, when the library or one of the functions is missing.
template <class Table, class FindAll>
const Table* OpenLateLibrary(const char* soname, const char* what, FindAll findAll, const char*& error) {
    struct Loaded {
        Table functions;
        std::string error;
    };
    static const Loaded loaded = [&] {
        Loaded result;
        static const LateLibrary library(soname);
        if (!library.IsOpen()) {
            result.error = std::string(what) + " is not installed";
        } else if (!findAll(library, result.functions)) {
            result.error = std::string(what) + " lacks a function the game needs";
        }
        return result;
    }();
    error = loaded.error.empty() ? nullptr : loaded.error.c_str();
    return error ? nullptr : &loaded.functions;
}

}  // namespace Tollmere::Platform
