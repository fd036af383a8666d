"""What every command has in common: exit codes, usage, help, version, and errors that are one readable line."""

import re
import unittest

from quillo_command import CommandTest

COMMANDS = [
    "add",
    "list",
    "done",
    "undone",
    "edit",
    "remind",
    "delete",
    "clear-completed",
    "restore",
    "export",
    "stats",
    "parse",
    "resolve",
    "model",
    "open",
    "quick-add",
    "settings",
    "statistics",
    "quit",
    "help",
    "version",
]

DANGEROUS_WORDS = ["two\nlines", "\x1b[31mred", "\x1b]0;title\x07", "\u009b2J", "\u202ereversed", "\r\r\roverwritten\t"]


class WrongUsage(CommandTest):
    def assert_wrong_usage(self, *words):
        answer = self.quillo(*words)
        self.assert_refused(answer, 2)
        self.assertIn("usage: quillo ", answer.errors)
        self.assertFalse(self.quillo.folder.exists(), words)
        return answer.errors

    def test_unknown_commands(self):
        for name in ("frobnicate", "", " ", "ADD", "ad", "clear", "--frobnicate", "-", "--", "-x", "add ", "=", "%s%n"):
            with self.subTest(name):
                self.assert_wrong_usage(name)

    def test_the_unknown_command_is_named(self):
        self.assertIn("frobnicate", self.assert_wrong_usage("frobnicate"))

    def test_unknown_options(self):
        for words in (
            ["add", "--almond", "milk"],
            ["add", "milk", "--almond"],
            ["add", "-5", "degrees"],
            ["add", "--json=yes", "milk"],
            ["add", "-=", "milk"],
            ["add", "-=x", "milk"],
            ["add", "-xjson", "milk"],
            ["add", "---json", "milk"],
            ["list", "--frobnicate"],
            ["list", "-a"],
            ["done", "--all", "1"],
            ["undone", "-1"],
            ["edit", "1", "--unparsed", "text"],
            ["delete", "1", "--force"],
            ["remind", "1", "--cleared"],
            ["remind", "1", "--clear=yes"],
            ["clear-completed", "--yes"],
            ["restore", "-1"],
            ["export", "json", "-p"],
            ["export", "json", "-p", "file"],
            ["stats", "--json=yes"],
            ["quit", "--force"],
            ["parse", "--frobnicate", "x"],
            ["resolve", "--json"],
            ["model", "list", "--all"],
            ["model", "use", "none", "--force"],
            ["help", "--frobnicate"],
            ["version", "--json"],
        ):
            with self.subTest(words):
                errors = self.assert_wrong_usage(*words)
                option = next(word for word in words if word.startswith("-"))
                self.assertIn(option.split("=")[0], errors)
                self.assertIn("usage: quillo " + words[0], errors)

    def test_an_unknown_option_is_named_wherever_it_stands(self):
        for words in (
            ["add", "a", "--first", "b", "--json", "--second"],
            ["add", "--json", "a", "--first"],
            ["add", "a", "b", "c", "--first"],
            ["parse", "--now", "0", "a", "--first", "--json"],
        ):
            with self.subTest(words):
                self.assertIn("--first", self.assert_wrong_usage(*words))

    def test_options_are_written_out(self):
        """An abbreviation that is taken today would stand in the way of tomorrow's options."""
        for words in (["list", "--js"], ["list", "--a"], ["add", "--j", "x"], ["parse", "--time", "UTC", "x"]):
            with self.subTest(words):
                self.assert_wrong_usage(*words)

    def test_missing_words(self):
        for words in (
            ["add"],
            ["add", "--json"],
            ["add", "--"],
            ["done"],
            ["undone"],
            ["edit"],
            ["edit", "1"],
            ["delete"],
            ["remind"],
            ["remind", "--clear"],
            ["remind", "1"],
            ["export"],
            ["export", "-o", "file"],
            ["model"],
            ["model", "use"],
            ["model", "--json"],
        ):
            with self.subTest(words):
                self.assert_wrong_usage(*words)

    def test_superfluous_words(self):
        for words in (
            ["list", "all"],
            ["list", "--", "--all"],
            ["done", "1", "2"],
            ["undone", "1", "2"],
            ["delete", "1", "2"],
            ["clear-completed", "1"],
            ["remind", "1", "tomorrow", "--clear"],
            ["restore", "1", "2"],
            ["export", "json", "file"],
            ["stats", "today"],
            ["quit", "now"],
            ["model", "list", "all"],
            ["model", "status", "embedded"],
            ["model", "use", "none", "of", "them"],
            ["version", "1"],
            ["help", "add", "list"],
        ):
            with self.subTest(words):
                self.assert_wrong_usage(*words)

    def test_options_without_their_value(self):
        for words in (
            ["parse", "--now"],
            ["parse", "x", "--time-zone"],
            ["parse", "x", "--locale"],
            ["export", "json", "-o"],
            ["export", "json", "--output"],
        ):
            with self.subTest(words):
                self.assert_wrong_usage(*words)

    def test_parse_needs_a_text(self):
        for words in (["parse"], ["parse", "--json"], ["parse", "--trace"]):
            with self.subTest(words):
                self.assert_wrong_usage(*words)

    def test_json_lines_take_their_texts_from_standard_input_only(self):
        self.assert_wrong_usage("parse", "--jsonl", "some", "text")

    def test_there_are_two_formats_to_export(self):
        for format in ("xml", "JSON", "mark", "", "json,markdown"):
            with self.subTest(format):
                self.assert_wrong_usage("export", "--", format)

    def test_there_are_three_things_to_do_with_models(self):
        for what in ("", "List", "choose", "embedded", "http://127.0.0.1:8080"):
            with self.subTest(what):
                self.assert_wrong_usage("model", "--", what)

    def test_a_model_is_chosen_by_name_or_address(self):
        for choice in (
            ["embeded"],
            ["none", "small"],
            ["embedded", "--schema-in-prompt"],
            ["ftp://127.0.0.1"],
            ["example.org"],
            ["http://me:secret@127.0.0.1"],
            ["http://127.0.0.1:99999"],
            ["http://127.0.0.1", "two\nlines"],
            ["http://127.0.0.1", "--json"],
        ):
            with self.subTest(choice):
                self.assert_wrong_usage("model", "use", *choice)
        self.assert_wrong_usage("model", "list", "--schema-in-prompt")

    def test_help_for_an_unknown_command(self):
        self.assert_wrong_usage("help", "frobnicate")


class Errors(CommandTest):
    def test_what_was_typed_cannot_make_an_error_unreadable(self):
        self.done("add", "task")
        for word in DANGEROUS_WORDS:
            for words, code in (
                ([word], 2),
                (["list", word], 2),
                (["list", "--" + word], 2),
                (["help", "--", word], 2),
                (["done", "--", word], 1),
                (["edit", "--", word, "text"], 1),
                (["delete", "--", "ABCDEF01" + word], 1),
                (["remind", "--", word, "tomorrow"], 1),
                (["remind", "1", "--", word], 1),
                (["restore", "--", word], 1),
                (["export", "--", word], 2),
                (["model", "--", word], 2),
                (["model", "use", "--", word], 2),
                (["export", "json", "-o", "missing/" + word], 1),
                (["parse", "--now", word, "text"], 1),
                (["parse", "--time-zone", word, "text"], 1),
            ):
                with self.subTest(words):
                    self.assert_refused(self.quillo(*words), code)

    def test_malformed_utf8_in_a_refused_word_is_still_one_line(self):
        self.done("add", "task")
        for words, code in (
            ([b"\xff\xfe"], 2),
            (["list", b"\xff"], 2),
            (["list", b"--\xff"], 2),
            (["done", b"\xff"], 1),
            (["restore", b"\xff"], 1),
            (["export", b"\xff"], 2),
            (["model", "use", b"\xff"], 2),
            (["export", "json", "-o", b"missing/\xff"], 1),
            (["parse", "--time-zone", b"\xff", "x"], 1),
        ):
            with self.subTest(words):
                self.assert_refused(self.quillo(*words), code)

    def test_a_very_long_word_is_refused_like_any_other(self):
        self.done("add", "task")
        long = "9" * 100_000
        for words, code in (([long], 2), (["done", long], 1), (["parse", "--now", long, "x"], 1)):
            self.assert_refused(self.quillo(*words), code)

    def test_the_data_folder_may_have_a_dangerous_name(self):
        for name in ("two\nlines", "\x1b[31mred"):
            folder = self.folder / name
            folder.write_text("a file where a folder should be")
            self.assert_refused(self.quillo("add", "x", environment={"QUILLO_DATA_DIR": str(folder)}), 1)

    def test_done_is_0(self):
        for words in (
            ["add", "x"],
            ["list"],
            ["done", "1"],
            ["undone", "1"],
            ["edit", "1", "y"],
            ["remind", "1", "tomorrow"],
            ["remind", "1", "--clear"],
            ["stats"],
            ["delete", "1"],
            ["restore"],
            ["restore", "1"],
            ["export", "json"],
        ):
            self.done(*words)


class Help(CommandTest):
    def test_names_every_command(self):
        for words in (["help"], ["--help"], ["-h"]):
            with self.subTest(words):
                output = self.done(*words).output
                for command in COMMANDS:
                    self.assertRegex(output, rf"(?m)^ *{command}\b")

    def test_fits_an_ordinary_terminal(self):
        for words in (["help"], *(["help", command] for command in COMMANDS)):
            for line in self.done(*words).lines:
                if not line.startswith("usage: "):
                    self.assertLessEqual(len(line), 100, line)

    def test_explains_each_command(self):
        explanations = set()
        for command in COMMANDS:
            explanation = self.done("help", command).output
            self.assertTrue(explanation.startswith(f"usage: quillo {command}"), explanation)
            self.assertGreater(len(explanation.splitlines()), 1)
            self.assertEqual(self.done(command, "--help").output, explanation)
            explanations.add(explanation)
        self.assertEqual(len(explanations), len(COMMANDS))

    def test_asking_for_help_does_nothing_else(self):
        for words in (["add", "x", "--help"], ["clear-completed", "--help"], ["done", "--help"]):
            self.done(*words)
        self.assertFalse(self.quillo.folder.exists())

    def test_names_only_options_that_work(self):
        """Every option in a usage line is known to its command."""
        checked = 0
        for command in COMMANDS:
            usage = self.done("help", command).lines[0]
            for option in re.findall(r"--[a-z-]+", usage):
                answer = self.quillo(command, option, "--help")
                # Where it takes a value, "--help" is that value, and something else is missing.
                self.assertNotIn("unknown option", answer.errors, (command, option))
                checked += 1
        self.assertGreaterEqual(checked, 10)

    def test_needs_no_home(self):
        self.done("help", environment={"HOME": None, "QUILLO_DATA_DIR": None, "TZ": "Nonsense", "LC_ALL": "xx"})


class Version(CommandTest):
    def test_is_one_line(self):
        for words in (["version"], ["--version"], ["-V"]):
            self.assertRegex(self.done(*words).output, r"\Aquillo \d+\.\d+\.\d+\n\Z")


if __name__ == "__main__":
    unittest.main()
