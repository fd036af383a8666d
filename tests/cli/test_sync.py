"""Keeping the list in step with other computers through a folder, by commands."""

import base64
import json
import shutil
import time
import unittest

from desktop_program import desktop_program
from quillo_command import CommandTest, stored_task

PLACE = "Quillo.linux.sync.place"
SYNC = "Quillo.iCloudSync"


class SyncTest(CommandTest):
    """Two computers, each with a data folder of its own. The other one has no desktop program."""

    def setUp(self):
        super().setUp()
        self.root = self.folder / "shared"
        self.root.mkdir()
        self.files = self.root / "quillo" / "v1"
        self.other = self.make_quillo("other")
        self.other.hold = lambda: None

    def on(self, quillo, *words):
        answer = quillo(*words)
        self.assertEqual((answer.code, answer.errors), (0, ""), words)
        return answer

    def use(self, quillo=None, *options):
        return self.on(quillo or self.quillo, "sync", "use", *options, "folder", str(self.root))

    def status(self, quillo=None):
        return self.on(quillo or self.quillo, "sync", "status", "--json").json

    def chosen(self):
        return self.quillo.preferences().get(PLACE)


class Use(SyncTest):
    def test_is_kept_and_makes_what_is_needed_in_the_folder(self):
        self.done("add", "task")
        self.assertEqual(self.use().lines, [f"folder {self.root}"])
        self.assertEqual(self.chosen(), ("string", f"folder {self.root}"))
        self.done("sync", "now")
        (file,) = self.files.iterdir()
        content = json.loads(file.read_text())
        self.assertEqual(list(content), ["format", "device", "name", "app", "items", "stamp"])
        self.assertEqual(file.name, content["device"] + ".json")
        self.assertEqual(content["stamp"], self.quillo.stamp())

    def test_takes_a_path_from_where_the_user_is(self):
        answer = self.quillo("sync", "use", "folder", "shared/../shared/", cwd=self.folder)
        self.assertEqual((answer.code, answer.lines), (0, [f"folder {self.root}"]))

    def test_brings_what_is_there_to_who_has_nothing(self):
        self.on(self.other, "add", "theirs")
        self.use(self.other)
        self.use()
        self.assertEqual(self.quillo.titles(), ["theirs"])
        self.assertEqual(self.quillo.stored_bytes(), self.other.stored_bytes())
        self.assertEqual(self.quillo.stamp(), self.other.stamp())

    def test_brings_what_is_here_to_where_nothing_is(self):
        self.use(self.other)
        self.done("add", "mine")
        self.use()
        self.on(self.other, "sync", "now")
        self.assertEqual(self.other.titles(), ["mine"])
        self.assertEqual(self.other.stamp(), self.quillo.stamp())

    def test_an_empty_list_never_replaces_tasks(self):
        self.use(self.other)
        self.done("add", "mine")
        self.on(self.other, "add", "gone")
        self.on(self.other, "delete", "1")
        self.use()
        self.assertEqual(self.quillo.titles(), ["mine"])
        self.on(self.other, "sync", "now")
        self.assertEqual(self.other.titles(), ["mine"])

    def test_asks_which_list_goes_on(self):
        self.on(self.other, "add", "theirs")
        self.use(self.other)
        self.done("add", "mine")
        self.done("add", "also mine")
        before = self.quillo.preferences()
        answer = self.quillo("sync", "use", "folder", str(self.root))
        self.assert_refused(answer, 1)
        self.assertRegex(answer.errors, r"here \(2 tasks\) and there \(1 task\).*--keep mine or --keep theirs")
        self.assertIsNone(self.chosen())
        self.assertEqual(self.quillo.preferences()["Quillo.items.v1"], before["Quillo.items.v1"])
        self.assertEqual(len(list(self.files.iterdir())), 1)

    def test_keeps_mine(self):
        for later in self.quillo, self.other:
            with self.subTest(later is self.quillo):
                self.start_with_two_lists(later)
                self.use(self.quillo, "--keep", "mine")
                self.assertEqual(self.quillo.titles(), ["mine"])
                self.on(self.other, "sync", "now")
                self.assertEqual(self.other.titles(), ["mine"])
                self.assertIn("theirs", self.on(self.quillo, "restore").output)
                self.assert_can_be_restored(self.other, "theirs")

    def test_keeps_theirs(self):
        for later in self.quillo, self.other:
            with self.subTest(later is self.quillo):
                self.start_with_two_lists(later)
                self.use(self.quillo, "--keep", "theirs")
                self.assertEqual(self.quillo.titles(), ["theirs"])
                self.on(self.other, "sync", "now")
                self.assertEqual(self.other.titles(), ["theirs"])
                self.assert_can_be_restored(self.quillo, "mine")

    def start_with_two_lists(self, later):
        for quillo in self.quillo, self.other:
            quillo.let_go()
            shutil.rmtree(quillo.folder, ignore_errors=True)
        shutil.rmtree(self.files, ignore_errors=True)
        if later is self.quillo:
            self.on(self.other, "add", "theirs")
            self.use(self.other)
            self.done("add", "mine")
        else:
            self.done("add", "mine")
            self.on(self.other, "add", "theirs")
            self.use(self.other)

    def assert_can_be_restored(self, quillo, title):
        self.assertIn(title, self.on(quillo, "restore").output)
        self.on(quillo, "restore", "1")
        self.assertEqual(quillo.titles(), [title])

    def test_of_the_same_list_asks_nothing(self):
        self.done("add", "task")
        self.use()
        self.quillo.let_go()
        shutil.copytree(self.quillo.folder, self.other.folder)
        self.done("sync", "off")
        self.use()
        self.use(self.other)
        self.assertEqual(self.quillo.titles(), self.other.titles())

    def test_switches_it_on(self):
        self.quillo.put(SYNC, "boolean", 0)
        self.use()
        self.assertEqual(self.quillo.preferences()[SYNC], ("boolean", 1))

    def test_needs_a_folder_that_is_there(self):
        for name in "missing", "file":
            (self.folder / "file").touch()
            answer = self.quillo("sync", "use", "folder", str(self.folder / name))
            self.assert_refused(answer, 1)
            self.assertIn("cannot make", answer.errors)
        self.assertIsNone(self.chosen())
        self.assertFalse((self.folder / "missing").exists())

    @unittest.skipUnless(desktop_program(), "needs the desktop program")
    def test_is_refused_by_the_desktop_program_in_the_same_words(self):
        self.quillo.hold()
        for place, complaint in (("folder sync", "no absolute path"), ("webdav", "is no place")):
            with self.quillo.holder.connect() as connection:
                request = {"command": "use-sync", "place": place, "keep": "", "tz": "UTC", "locale": "en_US"}
                connection.sendall(json.dumps(request).encode() + b"\n")
                self.assertIn(complaint, connection.recv(65536).decode())


class InStep(SyncTest):
    def setUp(self):
        super().setUp()
        self.use()
        self.use(self.other)

    def test_commands_fetch_before_they_change_and_send_after(self):
        for number in range(6):
            quillo = self.other if number % 2 else self.quillo
            self.on(quillo, "add", str(number))
            self.on(self.other if quillo is self.quillo else self.quillo, "sync", "now")
        self.assertEqual(self.quillo.titles(), ["5", "4", "3", "2", "1", "0"])
        self.assertEqual(self.other.titles(), self.quillo.titles())

    def test_a_folder_that_is_away_is_never_made_again(self):
        away = self.folder / "away"
        self.root.rename(away)
        self.done("add", "meanwhile")
        answer = self.quillo("sync", "now")
        self.assert_refused(answer, 1)
        self.assertIn("is not there", answer.errors)
        self.assertIn("is not there", self.status()["problem"])
        self.assertFalse(self.root.exists())
        self.root.mkdir()
        self.done("add", "again")
        self.assertEqual(list(self.root.iterdir()), [])
        self.root.rmdir()

        away.rename(self.root)
        self.done("sync", "now")
        self.on(self.other, "sync", "now")
        self.assertEqual(self.other.titles(), ["again", "meanwhile"])
        self.assertIsNone(self.status()["problem"])

    def test_off_leaves_the_folder_alone(self):
        self.done("sync", "off")
        self.assertIsNone(self.chosen())
        before = {file: file.read_bytes() for file in self.files.iterdir()}
        self.done("add", "for me")
        self.on(self.other, "add", "for others")
        self.assertEqual(self.quillo.titles(), ["for me"])
        changed = [file for file in before if file.read_bytes() != before[file]]
        self.assertEqual(len(changed), 1, "only the other one's")
        self.assertEqual(self.status()["place"], "off")
        answer = self.quillo("sync", "now")
        self.assert_refused(answer, 1)
        self.assertIn("no place is chosen", answer.errors)

    def test_switched_off_in_the_settings_nothing_is_sent_or_taken(self):
        self.quillo.put(SYNC, "boolean", 0)
        before = {file: file.read_bytes() for file in self.files.iterdir()}
        self.done("add", "for me")
        self.assertEqual({file: file.read_bytes() for file in self.files.iterdir()}, before)
        self.on(self.other, "add", "for others")
        self.done("add", "also for me")
        self.assertEqual(self.quillo.titles(), ["also for me", "for me"])
        self.assert_refused(self.quillo("sync", "now"), 1)
        self.assertFalse(self.status()["on"])

    def test_status(self):
        self.on(self.other, "add", "task")
        self.done("sync", "now")
        status = self.status()
        self.assertEqual(
            (status["place"], status["folder"], status["on"], status["problem"]),
            ("folder", str(self.root), True, None),
        )
        self.assertRegex(status["lastInStep"], r"\A20\d\d-\d\d-\d\dT\d\d:\d\d:\d\dZ\Z")
        self.assertEqual([device["thisComputer"] for device in status["devices"]], [False, True])
        self.assertEqual({device["device"] + ".json" for device in status["devices"]},
                         {file.name for file in self.files.iterdir()})
        lines = self.done("sync", "status").lines
        self.assertEqual(lines[0], f"place           folder {self.root}")
        self.assertRegex(lines[1], r"\Alast in step    \w+ \d+, 20\d\d at ")
        self.assertRegex(lines[2], r"\Acomputer        .*, list of ")
        self.assertRegex(lines[3], r"\Athis computer   ")

    def test_names_of_other_machines_cannot_drive_a_terminal(self):
        stranger = "11111111-2222-4333-8444-555555555555"
        (self.files / f"{stranger}.json").write_text(
            json.dumps(
                {"format": 1, "device": stranger, "name": "x\x1b[31m\n\u202e", "app": "", "items": "W10=", "stamp": 1}
            )
        )
        self.done("sync", "now")
        self.assert_fit_for_terminals(self.done("sync", "status").output)

    def test_a_copied_home_is_another_device_on_another_machine(self):
        # As a copy from another machine would have it.
        (device,) = [row for key, row in self.quillo.preferences().items() if key.endswith("sync.device")]
        self.quillo.put("Quillo.linux.sync.device", "string", device[1][:-1] + chr(ord(device[1][-1]) ^ 1))
        self.done("add", "task")
        self.assertEqual(len(list(self.files.iterdir())), 3)


class Forget(SyncTest):
    DAY = 24 * 60 * 60

    def setUp(self):
        super().setUp()
        self.done("add", "mine")
        self.use()
        self.done("sync", "now")  # The program writes its file behind the answer.

    def leave(self, number, days_ago, *titles):
        """What another computer has left, on which something was changed so many days ago."""
        identifier = f"{number:08X}-2222-4333-8444-555555555555"
        items = json.dumps([stored_task(number, title) for title in titles])
        content = {"format": 1, "device": identifier, "name": f"laptop {number}", "app": "",
                   "items": base64.b64encode(items.encode()).decode(), "stamp": time.time() - days_ago * self.DAY}
        (self.files / f"{identifier}.json").write_text(json.dumps(content))
        return identifier

    def names(self):
        return {file.stem for file in self.files.glob("[!~]*.json")}

    def test_takes_away_what_is_a_year_old_and_keeps_its_list(self):
        old = self.leave(1, 366, "left behind")
        empty = self.leave(2, 5000)
        recent = self.leave(3, 364, "task")
        self.done("sync", "now")
        forgettable = {device["device"] for device in self.status()["devices"] if device["forgettable"]}
        self.assertEqual(forgettable, {old, empty})
        lines = [line for line in self.done("sync", "status").lines if "sync forget" in line]
        self.assertEqual([line.split("; ")[1] for line in lines],
                         [f"quillo sync forget {identifier[:8]} takes it away" for identifier in (old, empty)])
        earlier = len(self.done("restore").lines)
        self.assertEqual(self.done("sync", "forget", old[:8].lower()).output, "")
        self.assertIn("left behind", self.done("restore").lines[0])
        self.done("sync", "forget", empty)
        self.assertEqual(len(self.done("restore").lines), earlier + 1)
        self.assertEqual(self.quillo.titles(), ["mine"])
        self.assertNotIn(old, self.names())
        self.assertNotIn(empty, self.names())
        self.assert_refused(self.quillo("sync", "forget", recent), 1)
        self.assertIn(recent, self.names())

    def test_leaves_others_alone(self):
        before = self.names()
        (own,) = before
        for name, complaint in ((own, "this computer"), ("12345678", "no computer"), ("1", "no computer"), ("", "no computer")):
            answer = self.quillo("sync", "forget", name)
            self.assert_refused(answer, 1)
            self.assertIn(complaint, answer.errors)
        self.assertEqual(self.names(), before)


class WrongUsage(SyncTest):
    def test_is_explained(self):
        for words in (
            [],
            ["on"],
            ["use"],
            ["use", "folder"],
            ["use", "cloud", "/x"],
            ["use", "--keep", "both", "folder", "/x"],
            ["use", "--json", "folder", "/x"],
            ["status", "x"],
            ["off", "--keep", "mine"],
            ["now", "now"],
            ["use", "folder", "/x", "/y"],
            ["use", "folder", "--user", "me", "/x"],
            ["use", "folder", "--password-stdin", "/x"],
            ["use", "webdav"],
            ["use", "webdav", "--password-stdin", "https://example.org"],
            ["use", "webdav", "--user", "me:you", "https://example.org"],
            ["now", "--user", "me"],
            ["off", "--password-stdin"],
            ["forget"],
            ["forget", "1", "2"],
        ):
            with self.subTest(words):
                self.assert_refused(self.quillo("sync", *words), 2)

    def test_never_repeats_a_password_in_an_address(self):
        for words in (
            ["webdav", "https://me:secret@example.org/dav"],
            ["webdav", "https://me:secret@example.org", "--user", "me"],
            ["webdav", "https://example.org/?password=secret"],
            ["webdav", "https://example.org/#secret"],
            ["webdav", "http://example.org/secret"],
            ["webdav", "https://example.org", "secret"],
            ["webdav", "ftp://me:secret@example.org"],
            ["https://me:secret@example.org"],
            ["https://me:secret@example.org", "folder"],
        ):
            with self.subTest(words):
                answer = self.quillo("sync", "use", *words)
                self.assert_refused(answer, 2)
                self.assertNotIn("secret", answer.errors)

    def test_before_anything_is_chosen(self):
        self.assertEqual(self.status()["place"], "off")
        self.assertEqual(self.done("sync", "status").lines, ["place           off"])
        self.assert_refused(self.quillo("sync", "now"), 1)
        self.done("sync", "off")


if __name__ == "__main__":
    unittest.main()
