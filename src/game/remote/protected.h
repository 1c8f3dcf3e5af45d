// Server work runs protected: whatever fails in it is logged and goes no further.
#pragma once

#include <exception>

#include "common/log.h"

namespace gm {

template <class Work>
void runProtected(Log& log, std::string_view what, Work&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        log.error(std::string(what), error.what());
    }
}

}  // namespace gm
