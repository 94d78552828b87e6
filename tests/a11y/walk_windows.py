#!/usr/bin/python3
"""Walks the windows of a running program as a screen reader sees them, over the AT-SPI bus.

    walk_windows.py ordovan|vaskel

Every button, list, table, tree, edit, label, slider, check box and radio button shown must
have a name; controls must have the roles their kind gives them. Windows are opened by the
program's own buttons (AT-SPI's press action) and by keys (xdotool), as a player would. Prints
what is wrong and exits with 1, or exits with 0.
"""
import subprocess
import sys
import time

import pyatspi

NAMED = {
    "push button", "toggle button", "check box", "radio button", "list", "list box", "table",
    "tree", "tree table", "text", "entry", "password text", "label", "slider", "combo box",
    "spin button", "page tab", "menu item", "alert", "dialog", "frame",
}
faults = []


def fail(what):
    faults.append(what)
    print("FAULT: " + what, flush=True)


def wait(predicate, what, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        found = predicate()
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + what)
    return None


def app_named(name):
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        return None
    return wait(find, "the program " + name)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def window(app, title):
    def find():
        for w in app:
            if w is not None and title in (w.name or "") and showing(w):
                return w
        return None
    found = wait(find, 'a window "%s"' % title)
    if found is None:
        print("  windows shown: %s" % [w.name for w in app if w is not None and showing(w)])
    return found


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def role(node):
    return node.getRoleName()


def check_window(w, label):
    """Every control shown has a name; item views and sliders have their roles."""
    count = 0
    for n in nodes(w):
        r = role(n)
        if r in ("table cell", "list item", "tree item", "table column header", "table row header",
                 "scroll bar", "filler", "panel", "image", "separator", "unknown", "menu",
                 "tool tip"):
            continue
        if not showing(n):
            continue
        count += 1
        if r not in NAMED:
            fail("%s: a %s with no role a screen reader knows" % (label, r))
        elif not (n.name or "").strip():
            fail("%s: a %s without a name" % (label, r))
    if count == 0:
        fail("%s: no control found" % label)
    print("%s: %d controls named" % (label, count), flush=True)


def find(w, roles, name=None):
    """The first control shown of one of the roles ("tree|tree table") and that name."""
    for n in nodes(w):
        if role(n) in roles.split("|") and showing(n) and (
                name is None or (n.name or "").strip() == name):
            return n
    fail('no %s "%s" in %s; it shows %s' % (roles, name, w.name, [
        "%s %s" % (role(n), n.name) for n in nodes(w) if role(n) in roles.split("|")]))
    return None


def press(w, name):
    """The button's press action, as a screen reader's user gives it."""
    for attempt in range(3):
        button = find(w, "push button", name)
        if button is None:
            return
        try:
            action = button.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            action.doAction(names.index("Press") if "Press" in names else 0)
            time.sleep(0.3)
            return
        except Exception as error:  # the button's object was made anew: find it again
            print("  pressing %s again: %s" % (name, error), flush=True)
            w.clear_cache()
            time.sleep(0.5)
    fail('the button "%s" cannot be pressed' % name)


def key(*keys, window_title=None):
    """Keys pressed, into the window of that title when given (the X focus moved to it)."""
    if window_title:
        subprocess.run(["xdotool", "search", "--name", window_title, "windowfocus", "--sync"],
                       check=False, timeout=10)
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(keys), check=False)
    time.sleep(0.4)


def total(main):
    """What a screen reader says of the army's total: its description."""
    label = find(main, "label", "Total points")
    return label.description if label else ""


def walk_ordovan(app):
    main = window(app, "Korvath Ordovan")
    if main is None:
        return
    check_window(main, "army list window")
    find(main, "tree|tree table", "Army")
    if total(main) != "227 points":
        fail('the total reads "%s", not 227 points' % total(main))

    press(main, "Print")
    dialog = window(app, "Print Army List")
    if dialog:
        check_window(dialog, "print dialog")
        press(dialog, "Cancel")

    press(main, "Add HQ")
    unit = window(app, "HeadQuarters")
    if unit:
        check_window(unit, "unit dialog")
        find(unit, "table", "Troop types")
        find(unit, "text", "Unit name")
        key("Escape", window_title="HeadQuarters")

    press(main, "Clear All Units")
    wait(lambda: total(main) == "0 points", "the total to follow the army")


def alert(app, what):
    """The message box the program shows now."""
    return wait(lambda: next((w for w in app if w is not None and role(w) == "alert"
                              and showing(w)), None), what)


def walk_vaskel(app):
    main = window(app, "Korvath Terrain Generator")
    if main is None:
        return
    check_window(main, "generator window")
    find(main, "slider", "Number of terrain items")
    find(main, "list|list box", "Worlds")
    # A message box reads its text: Print Tables with "Choosen World" and no world chosen.
    chosen = find(main, "radio button", "Choosen World")
    chosen.queryAction().doAction(0)
    time.sleep(0.3)
    key("ctrl+t", window_title="Korvath Terrain Generator")
    told = alert(app, "the message that no world is chosen")
    if told:
        check_window(told, "message")
        if not any(role(n) == "label" and "Choose a world first." in (n.name or "")
                   for n in nodes(told)):
            fail("the message's text is not read")
        press(told, "OK")
    find(main, "radio button", "Random World").queryAction().doAction(0)
    time.sleep(0.3)
    press(main, "Generate!")
    preview = window(app, "Preview")
    if preview:
        check_window(preview, "preview")
        key("p", window_title="Preview")
        picture = window(app, "Table Picture")
        if picture:
            check_window(picture, "table picture")
            press(picture, "Close")
        press(preview, "Cancel")


def main():
    program = sys.argv[1]
    app = app_named(program)
    if app is not None:
        (walk_ordovan if program == "ordovan" else walk_vaskel)(app)
    print("%d faults" % len(faults))
    sys.exit(1 if faults else 0)


main()
