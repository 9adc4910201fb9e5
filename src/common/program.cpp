#include "common/program.h"

namespace kv {

Program::Program(Services services)
    : services_(std::move(services)), windows_(std::make_unique<WindowSystem>(services_)) {
  texts_.Fill();
}

Program::~Program() = default;

}  // namespace kv
