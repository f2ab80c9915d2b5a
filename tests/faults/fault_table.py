"""The fault table: each row breaks something on purpose and says what is
broken, how, what must happen and what must be unchanged afterwards.

Run: python3 tests/faults/fault_table.py GROUP --app-dir build/app
GROUP is headless (speak-render and the set-up commands, no display),
large (a rendering past 4 GB) or gui (the real program under Xvfb, through
the end-to-end harness). Exit status 77 when the gui group's tools are
missing (ctest counts that as skipped).
"""
import argparse
import os
import sys
import tempfile
import traceback

from faults_support import Skip

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "e2e"))


def run_rows(rows, app_dir):
    failed = 0
    for row in rows:
        print(f"\n* {row.broken}: {row.how}\n  must: {row.must}\n  unchanged: {row.unchanged}", flush=True)
        with tempfile.TemporaryDirectory(prefix="speak-fault-") as work:
            # Wide open: some rows run the program as another user.
            os.chmod(work, 0o755)
            try:
                row.check(app_dir, work)
                print("  ok", flush=True)
            except Skip as why:
                print(f"  skipped: {why}", flush=True)
            except Exception:  # a failed row must not stop the others
                failed += 1
                print("  FAILED\n" + traceback.format_exc(), flush=True)
    print(f"\n{len(rows) - failed} of {len(rows)} rows hold")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("group", choices=["headless", "large", "gui"])
    parser.add_argument("--app-dir", required=True, help="the directory holding speak and its data files")
    args = parser.parse_args()
    app_dir = os.path.abspath(args.app_dir)
    if args.group == "headless":
        import output_rows
        import render_rows
        import setup_rows
        import text_rows
        return run_rows(render_rows.ROWS + output_rows.ROWS + text_rows.ROWS + setup_rows.ROWS, app_dir)
    if args.group == "large":
        import render_rows
        return run_rows(render_rows.LARGE_ROWS, app_dir)
    import gui_rows
    import xsession
    missing = xsession.missing_tools() + gui_rows.missing_tools()
    if missing:
        print("skipped: missing " + " ".join(missing))
        return 77
    return run_rows(gui_rows.ROWS, app_dir)


if __name__ == "__main__":
    sys.exit(main())
