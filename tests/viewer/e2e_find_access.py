#!/usr/bin/python3
# The find bar as a screen reader meets it, once it is open and holds a word
# with hits (e2e_persian_keys.sh): the field has the focus, is named, and
# tells the count in its description; F3 moves to the next hit and the
# description changes with it, an event a screen reader speaks.
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

FACTOR = float(os.environ.get('KESTRUN_TEST_TIME_FACTOR', '1'))
context = GLib.MainContext.default()
descriptions = []


def on_description(event):
    descriptions.append((event.source.name, event.source.description))


pyatspi.Registry.registerEventListener(on_description, 'object:property-change:accessible-description')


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


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def viewer():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == 'Kestrav':
            return app
    return None


def focused(app):
    for a in walk(app):
        state = a.getState()
        if state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_FOCUSED):
            return a
    return None


app = wait_for(viewer, 30, 'the viewer on the bus')
field = wait_for(lambda: focused(app), 10, 'the focus in the find bar')
if field.getRole() != pyatspi.ROLE_TEXT or not field.name.strip():
    fail('the focus is on a %s named "%s", not the named find field' % (field.getRoleName(), field.name))
count = re.compile(r'^(\d+) of (\d+)$')
first = count.match(field.description)
if not first:
    fail('the field tells "%s", not the count' % field.description)
subprocess.run(['xdotool', 'key', 'F3'], check=True)
wanted = '%d of %s' % (int(first.group(1)) % int(first.group(2)) + 1, first.group(2))
wait_for(lambda: (field.name, wanted) in descriptions, 10, 'the count "%s" told to a screen reader' % wanted)
print('find field "%s": the count %s, then %s on F3' % (field.name, first.group(0), wanted))
