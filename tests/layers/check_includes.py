#!/usr/bin/env python3
"""Checks every #include of the source tree against the layer table of ARCHITECTURE.md.

    check_includes.py SOURCE_DIR [TABLE]

TABLE is SOURCE_DIR/ARCHITECTURE.md unless given. Each C or C++ file belongs to the row of the
longest folder that holds it; an include is resolved as the compiler would find it in the tree
(the including file's folder first, then any file whose path ends in the name) and must land in
that folder, or in a folder or header its row lists, or be a Win32 header its row names as
<name>. Includes that name no file of the tree (the system's, GTK's) are not checked.
Prints one line per fault and exits 1 when there is any, 0 when there is none.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
TICKED = re.compile(r"`([^`]+)`")


def read_table(path):
    """The table's rows: {folder: (allowed folders and headers, Win32 names, to come)}."""
    rows = {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    inside = False
    for number, line in enumerate(lines, 1):
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if not inside:
            inside = line.startswith("|") and [c.lower() for c in cells] == [
                "folder", "what it is", "may include"]
            continue
        if not line.startswith("|"):
            break
        if set(line) <= set("|-: "):
            continue
        if len(cells) != 3:
            sys.exit(f"{path}:{number}: a row of the table needs three cells")
        names = TICKED.findall(cells[0])
        if len(names) != 1 or not names[0].endswith("/"):
            sys.exit(f"{path}:{number}: the first cell names one folder, as `name/`")
        allowed, win32_names = set(), set()
        for entry in TICKED.findall(cells[2]):
            if entry.startswith("<") and entry.endswith(">"):
                win32_names.add(entry[1:-1])
            else:
                allowed.add(entry)
        rows[names[0]] = (allowed, win32_names, "(to come)" in cells[0])
    if not rows:
        sys.exit(f"{path}: no table with the columns folder | what it is | may include")
    return rows


def source_files(root):
    """Every C and C++ file of the tree, as a path from its top with slashes; build folders
    (build/, build-*/) and hidden folders are left out."""
    found = []
    for folder, subfolders, files in os.walk(root):
        top = os.path.relpath(folder, root) == "."
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".") and not (top and (d == "build" or d.startswith("build-"))))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def row_of(path, rows):
    """The longest folder of the table that holds path, or None."""
    best = None
    for folder in rows:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def resolve(includer, name, quoted, files):
    """The file of the tree an include names: a list of one, of none, or of every candidate."""
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(includer), name)).replace(os.sep, "/")
        if beside in files:
            return [beside]
    name = name.lstrip("./")
    return sorted(f for f in files if f == name or f.endswith("/" + name))


def lands_in(target, entries, own):
    if target.startswith(own):
        return True
    return any(target == e or (e.endswith("/") and target.startswith(e)) for e in entries)


def check(root, table):
    rows = read_table(table)
    files = source_files(root)
    file_set = set(files)
    faults = []
    for folder, (_, _, to_come) in sorted(rows.items()):
        if not to_come and not os.path.isdir(os.path.join(root, folder)):
            faults.append(f"{folder}: listed in the table, but there is no such folder")
    for path in files:
        own = row_of(path, rows)
        if own is None:
            faults.append(f"{path}: its folder has no row in the table")
            continue
        allowed, win32_names, _ = rows[own]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quoted, name = m.group(1) == '"', m.group(2)
                if name in win32_names:
                    continue
                targets = resolve(path, name, quoted, file_set)
                if not targets:
                    continue
                if len(targets) > 1:
                    # The compiler takes the one its include path finds first; the table
                    # cannot tell which, so the name must be unique (or the file beside).
                    faults.append(f"{path}:{number}: {name} could be any of {', '.join(targets)}")
                    continue
                target = targets[0]
                if not lands_in(target, allowed, own):
                    faults.append(f"{path}:{number}: includes {target}, which {own} may not use")
    return faults


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    root = argv[1]
    table = argv[2] if len(argv) == 3 else os.path.join(root, "ARCHITECTURE.md")
    faults = check(root, table)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
