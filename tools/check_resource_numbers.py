#!/usr/bin/env python3
"""Resource numbers that must not repeat: no two dialog templates of src/resources/*.rc share a
number (a dialog opened by a number that another template also has shows the wrong one), and no
two controls of one template share one (IDC_STATIC and -1 excepted). The numbers are the names of
the resource headers (plain #defines), written in the templates as NAME or NAME + k. Prints each
clash; exit 1 if any."""
import ast
import os
import re
import sys

DEFINE = re.compile(r'^\s*#\s*define\s+([A-Z][A-Z0-9_]*)\s+(\(?-?(?:0x[0-9A-Fa-f]+|\d+)\)?)\s*(?://.*)?$', re.M)
DIALOG = re.compile(r'^\s*([A-Z][A-Z0-9_]*|\d+)\s+DIALOG(?:EX)?\b', re.M)
# Statements whose first argument is the control's number; the others have a text first.
NUMBER_FIRST = {"EDITTEXT", "COMBOBOX", "LISTBOX", "SCROLLBAR"}
TEXT_FIRST = {"LTEXT", "RTEXT", "CTEXT", "PUSHBUTTON", "DEFPUSHBUTTON", "GROUPBOX", "CHECKBOX", "AUTOCHECKBOX",
              "RADIOBUTTON", "AUTORADIOBUTTON", "STATE3", "AUTO3STATE", "ICON", "CONTROL", "PUSHBOX"}
STATEMENT = re.compile(r'^\s*([A-Z0-9]+)\s+(.*)$')
# The system's own dialog numbers (winuser.h), which the templates use for their standard buttons.
SYSTEM_NUMBERS = {"IDOK": 1, "IDCANCEL": 2, "IDABORT": 3, "IDRETRY": 4, "IDIGNORE": 5, "IDYES": 6, "IDNO": 7,
                  "IDCLOSE": 8, "IDHELP": 9, "IDC_STATIC": -1}


def arguments(text):
    """The comma-separated arguments of a statement, a quoted text kept whole."""
    parts, current, quoted = [], "", False
    for i, c in enumerate(text):
        if c == '"' and not (quoted and i + 1 < len(text) and text[i + 1] == '"'):
            quoted = not quoted
        if c == "," and not quoted:
            parts.append(current.strip())
            current = ""
        else:
            current += c
    parts.append(current.strip())
    return parts


def value_of(expression, names):
    tree = ast.parse(re.sub(r"[A-Z][A-Z0-9_]*", lambda m: str(names.get(m.group(0), m.group(0))), expression),
                     mode="eval")

    def walk(node):
        if isinstance(node, ast.Expression):
            return walk(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, int):
            return node.value
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -walk(node.operand)
        if isinstance(node, ast.BinOp) and isinstance(node.op, (ast.Add, ast.Sub)):
            left, right = walk(node.left), walk(node.right)
            return left + right if isinstance(node.op, ast.Add) else left - right
        raise ValueError(expression)

    return walk(tree)


def main() -> int:
    resources = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources")
    names = dict(SYSTEM_NUMBERS)
    for name in sorted(os.listdir(resources)):
        if name.endswith(".h"):
            with open(os.path.join(resources, name), encoding="utf-8") as f:
                for define, value in DEFINE.findall(f.read()):
                    names[define] = int(value.strip("()"), 0)
    clashes, dialogs = [], {}
    for name in sorted(os.listdir(resources)):
        if not name.endswith(".rc"):
            continue
        with open(os.path.join(resources, name), encoding="utf-8") as f:
            lines = f.read().splitlines()
        dialog, controls, depth = None, {}, 0
        for number, line in enumerate(lines, 1):
            where = f"src/resources/{name}:{number}"
            header = DIALOG.match(line)
            if header and depth == 0:
                try:
                    value = value_of(header.group(1), names)
                except (ValueError, SyntaxError):
                    clashes.append(f"{where}: dialog {header.group(1)} has no number in the resource headers")
                    continue
                if value in dialogs:
                    clashes.append(f"{where}: dialog {header.group(1)} has number {value}, as {dialogs[value]} has")
                dialogs[value] = header.group(1)
                dialog, controls = header.group(1), {}
                continue
            words = line.split()
            if dialog and words and words[0] in ("BEGIN", "{"):
                depth += 1
                continue
            if dialog and words and words[0] in ("END", "}"):
                depth -= 1
                if depth == 0:
                    dialog = None
                continue
            statement = STATEMENT.match(line)
            if not dialog or depth == 0 or not statement:
                continue
            keyword, rest = statement.groups()
            args = arguments(rest)
            if keyword in NUMBER_FIRST:
                expression = args[0]
            elif keyword in TEXT_FIRST and len(args) > 1:
                expression = args[1]
            else:
                continue
            try:
                value = value_of(expression, names)
            except (ValueError, SyntaxError):
                clashes.append(f"{where}: control {expression} of {dialog} has no number in the resource headers")
                continue
            if value == -1 or expression == "IDC_STATIC":
                continue
            if value in controls:
                clashes.append(f"{where}: control {expression} of {dialog} has number {value}, as {controls[value]} has")
            controls[value] = expression
    for clash in clashes:
        print(clash)
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
