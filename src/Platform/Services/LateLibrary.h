#pragma once

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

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

}  // namespace Tollmere::Platform
