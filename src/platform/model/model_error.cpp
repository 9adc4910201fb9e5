/*
 * Turns error numbers and missing names into VbError exceptions with a readable message, so that
 * callers can raise an error in one call.
 */
#include "platform/model/model_error.h"

namespace kv {

// Does not return, so a caller's range check can stand before the access it guards. A number
// without a text here keeps its number and gets the general text.
void ThrowModelError(int number) {
  const char* text = "Application-defined or object-defined error";
  switch (number) {
    case kErrInvalidCall: text = "Invalid procedure call or argument"; break;
    case kErrOverflow: text = "Overflow"; break;
    case kErrFileNotFound: text = "File not found"; break;
    case kErrPathFileAccess: text = "Path/File access error"; break;
    case kErrPathNotFound: text = "Path not found"; break;
    case 360: text = "Object already loaded"; break;
    case 361: text = "Can't load or unload this object"; break;
    case kErrInvalidPropertyValue: text = "Invalid property value"; break;
    case 381: text = "Invalid property array index"; break;
    case 383: text = "'Text' property is read-only"; break;
    case 384: text = "A form can't be moved or sized while minimized or maximized"; break;
    case 481: text = "Invalid picture"; break;
    default: break;
  }
  throw VbError(number, text);
}

}  // namespace kv

namespace kv {

// A negative index means a control outside an array: index -1 names it 'List', index 2 names it
// 'List(2)'.
void ThrowControlNotFound(const std::string& window, const std::string& control, int index) {
  const std::string name = index < 0 ? control : control + "(" + std::to_string(index) + ")";
  throw VbError(kErrControlNotFound, "Control '" + name + "' not found in " + window);
}

void ThrowWindowNotFound(const std::string& window) {
  throw VbError(kErrWindowNotFound, "Object required: no window '" + window + "'");
}

}  // namespace kv
