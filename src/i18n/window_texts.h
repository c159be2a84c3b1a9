// Which texts of which windows a language file may replace: for each window section of the
// language file, its keys and the control and property each one replaces.
//
// Control arrays: the element i of a control array named `name` is the widget whose
// objectName is "name_i" (for example "chkFiltros_0" .. "chkFiltros_11", "lbltitulo_0" ..
// "lbltitulo_2"). Windows must name array elements that way so their texts can be found.
#pragma once

#include <QString>

#include <span>

namespace brontevaskil {

enum class TextProperty { Caption, ToolTip };

struct WindowTextEntry {
  const char* key;      // as spelled in the language file; matched without regard to case
  const char* control;  // objectName of the control; empty for the window itself
  TextProperty property;
  // The key applies to every element "control_0", "control_1", ... of a control array.
  bool everyElement = false;
};

struct WindowTextSection {
  const char* section;  // section of the language file, e.g. "FREDUCCION"
  const char* window;   // objectName of the window, e.g. "frmReduccion"
  std::span<const WindowTextEntry> entries;
};

// The seven windows whose texts the language file may replace.
std::span<const WindowTextSection> WindowTextSections();
// The entry of `section` (letter case ignored), or null for a window without language texts.
const WindowTextSection* FindWindowTextSection(const QString& section);

// "name_i": the objectName of element `index` of control array `name`.
QString ControlArrayElementName(const QString& name, int index);

}  // namespace brontevaskil
