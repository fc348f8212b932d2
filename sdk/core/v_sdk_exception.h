/*
 * A distinct type for SDK failures, still caught by std::exception handlers.
 */
#pragma once
#include <stdexcept>
#include <string>

namespace sdk {

class VSdkException : public std::runtime_error {
  public:
    explicit VSdkException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace sdk
