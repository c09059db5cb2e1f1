#!/usr/bin/python3
# The programs as a screen reader and a keyboard user meet them: the
# accessible tree read through the AT-SPI bus (pyatspi), keys sent through the
# window system (xdotool). Run by e2e_access.sh, which starts the X server,
# the session bus, the accessibility bus and the programs.
#
#   e2e_access.py launcher   the launcher's two buttons, Tab, Enter on run
#   e2e_access.py viewer     every page: roles and names, "press" opens it,
#                            a tour by keys alone enters and leaves each
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

FACTOR = float(os.environ.get('KESTRUN_TEST_TIME_FACTOR', '1'))
# The pages' names in English, under the test's locale; the items' hints are
# the disc's own.
MENU = 'Menu'
# The menu's items in reading order (right to left), the page each opens and
# how many controls Tab reaches there.
ITEMS = [
    ('نمايش نوارها همراه با متن كتاب', 'Lessons', 6),
    ('Gallery', 'Gallery', 11),
    ('Books', 'Books', 3),
    ('About', 'About', 5),
]
RETURN = 'بازگشت'
# Roles a control one can reach or press must not have: no role at all.
NO_ROLE = {pyatspi.ROLE_FILLER, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID}

context = GLib.MainContext.default()
focus_events = []


def on_focus(event):
    focus_events.append(event.source)


pyatspi.Registry.registerEventListener(on_focus, 'focus:')


def fail(message):
    print('FAIL: ' + message)
    sys.exit(1)


def wait_for(condition, seconds, what):
    end = time.time() + seconds * FACTOR
    while True:
        while context.pending():
            context.iteration(False)
        result = condition()
        if result:
            return result
        if time.time() > end:
            fail('timed out waiting for ' + what)
        time.sleep(0.05)


def key(*keys):
    subprocess.run(['xdotool', 'key', '--delay', '60'] + list(keys), check=True)


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def has(accessible, state):
    return accessible.getState().contains(state)


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def shown(app):
    return [a for a in walk(app) if has(a, pyatspi.STATE_SHOWING)]


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return {}
    return {action.getName(i): i for i in range(action.nActions)}


def press(accessible):
    accessible.queryAction().doAction(actions(accessible)['Press'])


def button(app, name):
    for a in shown(app):
        if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == name:
            return a
    fail('no button "%s" on show' % name)


def focused(app):
    for a in shown(app):
        if has(a, pyatspi.STATE_FOCUSED):
            return a
    return None


def page_of(accessible):
    while accessible is not None and accessible.getRole() != pyatspi.ROLE_APPLICATION:
        if accessible.getRole() == pyatspi.ROLE_PANEL and accessible.name:
            return accessible.name
        accessible = accessible.parent
    return None


def pages_shown(app):
    return [a.name for a in shown(app) if a.getRole() == pyatspi.ROLE_PANEL and a.name]


def check_names(app, title):
    """Only the page on show, and every control on it named, with a role."""
    panels = pages_shown(app)
    if panels != [title]:
        fail('pages on show: %s, not [%s]' % (panels, title))
    controls = [a for a in shown(app) if has(a, pyatspi.STATE_FOCUSABLE) or 'Press' in actions(a)]
    for a in controls:
        if a.getRole() in NO_ROLE or not a.name.strip():
            fail('on %s: a %s without a name or role' % (title, a.getRoleName()))
    print('%s: %d controls, each with a role and a name' % (title, len(controls)))
    return controls


def launcher():
    app = wait_for(lambda: application('Kestrun'), 30, 'the launcher on the bus')
    wait_for(lambda: focused(app), 30, 'the focus in the launcher')
    run, close = button(app, 'اجرا'), button(app, 'بستن')
    if focused(app).name != run.name:
        fail('the focus starts on "%s"' % focused(app).name)
    key('Tab')
    wait_for(lambda: focused(app) and focused(app).name == close.name, 10, 'Tab to the close button')
    key('Tab')
    wait_for(lambda: focused(app) and focused(app).name == run.name, 10, 'Tab back to the run button')
    key('Return')
    wait_for(lambda: application('Kestrun') is None, 30, 'the launcher to end at Enter on run')
    print('launcher: Tab to close and back to run, Enter on run ends it')


def viewer(name):
    app = wait_for(lambda: application(name), 60, 'the viewer on the bus')
    wait_for(lambda: pages_shown(app) == [MENU], 30, 'the menu')
    check_names(app, MENU)

    # The "press" action on each item opens its page as a click does.
    for item, title, _ in ITEMS:
        press(button(app, item))
        wait_for(lambda: pages_shown(app) == [title], 30, '"press" on "%s" to open %s' % (item, title))
        check_names(app, title)
        press(button(app, RETURN))
        wait_for(lambda: pages_shown(app) == [MENU], 30, '"press" on return to leave ' + title)

    # A tour by keys alone: to each item by the arrows, Enter, Tab round the
    # page, Escape back. The page change is heard as the focus entering it.
    wait_for(lambda: focused(app), 30, 'the focus on the menu')
    for steps, (item, title, stops) in enumerate(ITEMS):
        if steps:
            key(*['Left'] * steps)
        wait_for(lambda: focused(app) and focused(app).name == item, 10, 'the arrows to "%s"' % item)
        del focus_events[:]
        key('Return')
        wait_for(lambda: pages_shown(app) == [title], 30, 'Enter on "%s"' % item)
        wait_for(lambda: any(page_of(source) == title for source in focus_events), 10,
                 'the focus event into ' + title)
        unnamed = [source.getRoleName() for source in focus_events if not source.name]
        if unnamed:
            fail('on the way into %s the focus was on something without a name: %s' % (title, unnamed))
        first = focused(app)
        if first is None or page_of(first) != title:
            fail('the focus is not in ' + title)
        # Every control of the page that takes the focus (a list's cells are
        # reached inside it), each once, and round to the first.
        tab_stops = {a.name for a in shown(app) if has(a, pyatspi.STATE_FOCUSABLE)
                     and a.getRole() not in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TABLE_COLUMN_HEADER)}
        reached = [first.name]
        for _ in range(stops):
            key('Tab')
            moved = wait_for(lambda: focused(app) if focused(app) and focused(app).name != reached[-1] else None,
                             10, 'the focus to move on at Tab')
            reached.append(moved.name)
        if reached[-1] != reached[0] or len(set(reached[:-1])) != stops or set(reached) != tab_stops:
            fail('Tab round %s reached %s of %s' % (title, reached, sorted(tab_stops)))
        key('Escape')
        wait_for(lambda: pages_shown(app) == [MENU], 30, 'Escape to leave ' + title)
        wait_for(lambda: focused(app) and focused(app).name == ITEMS[0][0], 10, 'the focus on the first item')
        print('%s by keys: %s' % (title, ' > '.join(reached)))


if __name__ == '__main__':
    if sys.argv[1] == 'launcher':
        launcher()
    else:
        viewer(sys.argv[2])
    print('PASS')
