'''A stand-in Secret Service for tests, loaded as a python-dbusmock template.

It keeps items in memory in one unlocked collection, the "default" alias, and speaks enough of the
Secret Service API (plain sessions only) for a client library to read, store and delete items. Tests
steer it through the mock interface:

  SetReply(method, seconds)   answer calls of `method` (a Secret Service method name such as
                              "GetSecrets", "CreateItem" or "Delete") only after `seconds`; the call
                              takes effect when it is answered, as after a person answered a prompt.
                              A negative value accepts such calls and holds them unanswered.
  AnswerHeld()                answers the calls held so far, as a service that woke up again.
  Forget()                    drops every item, forgets the calls and answers every method at once.
  Calls(method) -> u          how many calls of `method` came since the last Forget().
'''

import dbus
from gi.repository import GLib
from dbusmock import MOCK_IFACE, mockobject

BUS_NAME = 'org.freedesktop.secrets'
MAIN_OBJ = '/org/freedesktop/secrets'
MAIN_IFACE = 'org.freedesktop.Secret.Service'
SYSTEM_BUS = False

COLLECTION_IFACE = 'org.freedesktop.Secret.Collection'
ITEM_IFACE = 'org.freedesktop.Secret.Item'
SESSION_IFACE = 'org.freedesktop.Secret.Session'
COLLECTION = '/org/freedesktop/secrets/collection/login'
DEFAULT_ALIAS = '/org/freedesktop/secrets/aliases/default'
NO_PROMPT = dbus.ObjectPath('/')


class State:
    def __init__(self):
        self.items = {}        # path -> {'attributes': dict, 'label': str, 'secret': bytes, 'type': str}
        self.next_item = 1
        self.next_session = 1
        self.reply_after = {}  # method -> seconds; negative: never
        self.unanswered = []   # calls accepted and not answered, until AnswerHeld()
        self.calls = {}        # method -> number of calls


state = State()


def export(obj, interface, name, in_sig, out_sig, work):
    '''Adds `name` to `obj`: `work(obj, *args)` runs when the call is answered and returns the reply.'''

    def method(self, *args, reply, fail):
        def answer():
            try:
                result = work(self, *args)
            except dbus.exceptions.DBusException as error:
                fail(error)
                return False
            if out_sig == '':
                reply()
            elif len(list(dbus.Signature(out_sig))) == 1:
                reply(result)
            else:
                reply(*result)
            return False

        state.calls[name] = state.calls.get(name, 0) + 1
        delay = state.reply_after.get(name, 0)
        if delay < 0:
            state.unanswered.append(answer)
        elif delay == 0:
            answer()
        else:
            GLib.timeout_add(int(delay * 1000), answer)

    fn = dbus.service.method(interface, out_signature=out_sig, byte_arrays=True)(method)
    fn.__name__ = name
    fn._dbus_in_signature = in_sig
    fn._dbus_args = [f'arg{i}' for i in range(len(list(dbus.Signature(in_sig))))]
    fn._dbus_async_callbacks = ('reply', 'fail')
    obj.methods.setdefault(interface, {})[name] = (in_sig, out_sig, '', fn)


def matches(item, attributes):
    return all(item['attributes'].get(key) == value for key, value in attributes.items())


def item_paths(attributes):
    return dbus.Array([dbus.ObjectPath(path) for path, item in sorted(state.items.items())
                       if matches(item, attributes)], signature='o')


def secret_struct(session, item):
    return dbus.Struct((session, dbus.ByteArray(b''), dbus.ByteArray(item['secret']), item['type']),
                       signature='oayays')


def collection_items():
    return dbus.Array([dbus.ObjectPath(path) for path in sorted(state.items)], signature='o')


def open_session(mock, algorithm, _input):
    if algorithm != 'plain':
        raise dbus.exceptions.DBusException('only plain sessions', name='org.freedesktop.DBus.Error.NotSupported')
    path = f'/org/freedesktop/secrets/session/s{state.next_session}'
    state.next_session += 1
    mock.AddObject(path, SESSION_IFACE, {}, [('Close', '', '', '')])
    return (dbus.String('', variant_level=1), dbus.ObjectPath(path))


def search_items(_mock, attributes):
    return (item_paths(attributes), dbus.Array([], signature='o'))


def unlock(_mock, objects):
    return (dbus.Array(objects, signature='o'), NO_PROMPT)


def get_secrets(_mock, items, session):
    return dbus.Dictionary({dbus.ObjectPath(path): secret_struct(session, state.items[path])
                            for path in items if path in state.items}, signature='o(oayays)')


def read_alias(_mock, name):
    return dbus.ObjectPath(COLLECTION if name == 'default' else '/')


def announce_items():
    for path in (COLLECTION, DEFAULT_ALIAS):
        mockobject.objects[path].UpdateProperties(COLLECTION_IFACE, {'Items': collection_items()})


def create_item(_collection, properties, secret, replace):
    attributes = dict(properties.get(ITEM_IFACE + '.Attributes', {}))
    label = str(properties.get(ITEM_IFACE + '.Label', ''))
    existing = [path for path, item in state.items.items() if item['attributes'] == attributes]
    if replace and existing:
        path = existing[0]
    else:
        path = f'{COLLECTION}/{state.next_item}'
        state.next_item += 1
        add_item_object(path)
    state.items[path] = {'attributes': attributes, 'label': label, 'secret': bytes(secret[2]),
                         'type': str(secret[3])}
    item_properties = mockobject.objects[path].props[ITEM_IFACE]
    item_properties['Attributes'] = dbus.Dictionary(attributes, signature='ss')
    item_properties['Label'] = dbus.String(label)
    announce_items()
    return (dbus.ObjectPath(path), NO_PROMPT)


def delete_item(item):
    state.items.pop(item.path, None)
    announce_items()
    item.RemoveObject(item.path)
    return NO_PROMPT


def get_secret(item, session):
    return secret_struct(session, state.items[item.path])


def add_item_object(path):
    collection = mockobject.objects[COLLECTION]
    collection.AddObject(path, ITEM_IFACE, {'Locked': False, 'Created': dbus.UInt64(0), 'Modified': dbus.UInt64(0)}, [])
    item = mockobject.objects[path]
    export(item, ITEM_IFACE, 'Delete', '', 'o', delete_item)
    export(item, ITEM_IFACE, 'GetSecret', 'o', '(oayays)', get_secret)


def load(mock, _parameters):
    mock.AddProperties(MAIN_IFACE, {'Collections': dbus.Array([dbus.ObjectPath(COLLECTION)], signature='o')})
    export(mock, MAIN_IFACE, 'OpenSession', 'sv', 'vo', open_session)
    export(mock, MAIN_IFACE, 'SearchItems', 'a{ss}', 'aoao', search_items)
    export(mock, MAIN_IFACE, 'Unlock', 'ao', 'aoo', unlock)
    export(mock, MAIN_IFACE, 'GetSecrets', 'aoo', 'a{o(oayays)}', get_secrets)
    export(mock, MAIN_IFACE, 'ReadAlias', 's', 'o', read_alias)

    # The collection, and the same collection under its alias, as clients address it either way.
    for path in (COLLECTION, DEFAULT_ALIAS):
        mock.AddObject(path, COLLECTION_IFACE,
                       {'Items': dbus.Array([], signature='o'), 'Label': 'Login', 'Locked': False,
                        'Created': dbus.UInt64(0), 'Modified': dbus.UInt64(0)}, [])
        collection = mockobject.objects[path]
        export(collection, COLLECTION_IFACE, 'CreateItem', 'a{sv}(oayays)b', 'oo', create_item)
        export(collection, COLLECTION_IFACE, 'SearchItems', 'a{ss}', 'ao',
               lambda _c, attributes: item_paths(attributes))


@dbus.service.method(MOCK_IFACE, in_signature='sd', out_signature='')
def SetReply(_self, method, seconds):
    state.reply_after[str(method)] = float(seconds)


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def Forget(_self):
    for path in list(state.items):
        mockobject.objects[path].RemoveObject(path)
    state.items.clear()
    state.reply_after.clear()
    state.calls.clear()
    state.unanswered.clear()
    announce_items()


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='u')
def Calls(_self, method):
    return dbus.UInt32(state.calls.get(str(method), 0))


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def AnswerHeld(_self):
    held, state.unanswered = state.unanswered, []
    for answer in held:
        answer()
