/*
 * Runs a tool editor modally and turns DialogBoxParamW's two failure values, -1 and 0, into false.
 */
#include "ui/tool_editor_buttons.h"

bool RunToolEditorDialog(HWND owner, int dialogId, DLGPROC procedure, void* editor) {
  const INT_PTR result = DialogBoxParamW(AppInstance(), MAKEINTRESOURCEW(dialogId), owner, procedure,
                                         reinterpret_cast<LPARAM>(editor));
  return result != -1 && result != 0;
}
