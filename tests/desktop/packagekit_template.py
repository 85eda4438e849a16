'''PackageKit stand-in for the update check tests (a python-dbusmock template).

Its transactions end at once. Parameters (JSON):
  updates: package ids that GetUpdates names
  running: object paths of transactions that already run (a busy daemon)
  refresh_exit: the exit code RefreshCache ends with (1 is success)
UpdatePackages records the flags and package ids it was given; Test.Installed returns them.
'''

import dbus

BUS_NAME = 'org.freedesktop.PackageKit'
MAIN_OBJ = '/org/freedesktop/PackageKit'
MAIN_IFACE = 'org.freedesktop.PackageKit'
SYSTEM_BUS = True
TRANSACTION_IFACE = 'org.freedesktop.PackageKit.Transaction'
TEST_IFACE = 'org.freedesktop.PackageKit.Test'

FINISHED = 'self.EmitSignal("", "Finished", "uu", [dbus.UInt32({exit}), dbus.UInt32(1)]); '


def load(mock, parameters):
    mock.updates = parameters.get('updates', [])
    mock.refresh_exit = parameters.get('refresh_exit', 1)
    mock.running = dbus.Array([dbus.ObjectPath(p) for p in parameters.get('running', [])], signature='o')
    mock.installed = dbus.Array([], signature='s')
    mock.transactions = 0
    mock.AddMethods(MAIN_IFACE, [
        ('GetTransactionList', '', 'ao', 'ret = self.running'),
    ])
    mock.AddMethods(TEST_IFACE, [
        ('Installed', '', 'as', 'ret = self.installed'),
    ])


@dbus.service.method(MAIN_IFACE, in_signature='', out_signature='o')
def CreateTransaction(self):
    self.transactions += 1
    path = f'/{self.transactions}_packagekit'
    listing = ''.join(
        f'self.EmitSignal("", "Package", "uss", [dbus.UInt32(11), "{package}", "summary"]); '
        for package in self.updates)
    self.AddObject(path, TRANSACTION_IFACE, {}, [
        ('SetHints', 'as', '', ''),
        ('RefreshCache', 'b', '', FINISHED.format(exit=self.refresh_exit)),
        ('GetUpdates', 't', '', listing + FINISHED.format(exit=1)),
        ('UpdatePackages', 'tas', '',
         f'objects["{MAIN_OBJ}"].installed = [str(args[0])] + list(args[1]); ' + FINISHED.format(exit=1)),
    ])
    return dbus.ObjectPath(path)
