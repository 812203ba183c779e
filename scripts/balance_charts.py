#!/usr/bin/python3
"""The game's balance from campaign reports (fpsgame --campaign N --report FILE.csv).

    /usr/bin/python3 scripts/balance_charts.py [--out DIR] [--data DIR] REPORT.csv ...

Draws four PNG charts into DIR (default docs/):
  balance_win_rate.png      wins over tries by chapter and level (a heat map)
  balance_cash.png          cash after each mission, one line per report
  balance_mission_time.png  mean game seconds of a mission by level, one line per chapter
  balance_weapons.png       each weapon's price against its sustained damage
and prints the balance targets as Markdown tables: per chapter the first-try win share of levels
1-15 and of levels 16-20 and the weakest level over all its tries; per report its tries (missions
played), the levels it cleared, how far it got, when
it bought its last weapon, and the most cash it held before the last chapter, also in missions of
its mean income (a mission's income: cash after minus cash before, the purchases excluded).
Uses the system's matplotlib (Debian's python3-matplotlib, installed by scripts/setup.sh).
"""
import argparse
import csv
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

CHAPTERS, LEVELS = 6, 20


def read_report(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for k in ("mission", "chapter", "level", "attempt", "kills", "quota", "headShots", "cashBefore", "cashAfter"):
            r[k] = int(r[k])
        r["gameSeconds"] = float(r["gameSeconds"])
    return rows


def weapon_table(data_dir):
    """(name, price, sustained damage) of every weapon, from the weapons' data file."""
    with open(os.path.join(data_dir, "weapons.json")) as f:
        weapons = json.load(f)["weapons"]
    out = []
    for w in weapons:
        clip = w["roundsPerClip"] * w["fireRate"] + w["reloadTime"]
        dps = w["damage"] * w.get("pellets", 1) * w["roundsPerClip"] / clip if clip > 0 else 0
        out.append((w["name"], w["price"], dps))
    return out


def targets(reports):
    """The Markdown table of the balance targets."""
    lines = ["| chapter | first try won, levels 1-15 | first try won, levels 16-20 | weakest level (won / tries) |",
             "| --- | --- | --- | --- |"]
    for c in range(1, CHAPTERS + 1):
        first = {True: [0, 0], False: [0, 0]}
        per_level = {}
        for rows in reports.values():
            for r in rows:
                if r["chapter"] != c:
                    continue
                won = r["outcome"] == "won"
                t = per_level.setdefault(r["level"], [0, 0])
                t[0] += won
                t[1] += 1
                if r["attempt"] == 1:
                    f = first[r["level"] <= 15]
                    f[0] += won
                    f[1] += 1
        cell = lambda f: f"{100 * f[0] / f[1]:.0f}% ({f[0]}/{f[1]})" if f[1] else "not reached"
        if per_level:
            lvl, (w, t) = min(per_level.items(), key=lambda kv: (kv[1][0] / kv[1][1], kv[0]))
            weakest = f"{c}-{lvl}: {100 * w / t:.0f}% ({w}/{t})"
        else:
            weakest = "not reached"
        lines.append(f"| {c} | {cell(first[True])} | {cell(first[False])} | {weakest} |")
    lines.append("")
    lines.append("| report | tries | levels cleared | reached | last weapon bought | most cash held, chapters 1-5 | in missions' income |")
    lines.append("| --- | --- | --- | --- | --- | --- | --- |")
    for name, rows in reports.items():
        last = rows[-1] if rows else None
        reached = f"{last['chapter']}-{last['level']}" if last else "-"
        won = sum(r["outcome"] == "won" for r in rows)
        buys = [r for r in rows if "weapon " in r["purchases"]]
        bought = f"mission {buys[-1]['mission']} ({buys[-1]['chapter']}-{buys[-1]['level']})" if buys else "none"
        early = [r for r in rows if r["chapter"] <= 5]
        most = max((r["cashAfter"] for r in early), default=0)
        income = sum(r["cashAfter"] - r["cashBefore"] for r in early) / max(1, len(early))
        lines.append(f"| {name} | {len(rows)} | {won} | {reached} | {bought} | {most} | {most / income:.1f} |")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description="Balance charts from campaign reports.")
    ap.add_argument("reports", nargs="+", help="CSV files written by fpsgame --campaign N --report FILE")
    ap.add_argument("--out", default="docs", help="folder for the PNG charts (default docs)")
    ap.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "data"),
                    help="the game's data folder (for the weapons)")
    a = ap.parse_args()
    reports = {}
    for p in a.reports:
        try:
            reports[os.path.splitext(os.path.basename(p))[0]] = read_report(p)
        except (OSError, KeyError, ValueError) as e:
            print(f"balance_charts: {p}: {e}", file=sys.stderr)
            return 2
    os.makedirs(a.out, exist_ok=True)

    # Win rate by chapter and level, over every try of every report.
    won = [[0] * LEVELS for _ in range(CHAPTERS)]
    tries = [[0] * LEVELS for _ in range(CHAPTERS)]
    seconds = [[[] for _ in range(LEVELS)] for _ in range(CHAPTERS)]
    for rows in reports.values():
        for r in rows:
            c, l = r["chapter"] - 1, r["level"] - 1
            tries[c][l] += 1
            won[c][l] += r["outcome"] == "won"
            seconds[c][l].append(r["gameSeconds"])
    rate = [[won[c][l] / tries[c][l] if tries[c][l] else float("nan") for l in range(LEVELS)] for c in range(CHAPTERS)]
    fig, ax = plt.subplots(figsize=(12, 4.2))
    im = ax.imshow(rate, vmin=0, vmax=1, cmap="RdYlGn", aspect="auto")
    for c in range(CHAPTERS):
        for l in range(LEVELS):
            if tries[c][l]:
                ax.text(l, c, f"{won[c][l]}/{tries[c][l]}", ha="center", va="center", fontsize=7)
    ax.set_xticks(range(LEVELS), [str(l + 1) for l in range(LEVELS)])
    ax.set_yticks(range(CHAPTERS), [f"chapter {c + 1}" for c in range(CHAPTERS)])
    ax.set_xlabel("level")
    ax.set_title(f"Missions won / played by level ({len(reports)} campaigns)")
    fig.colorbar(im, ax=ax, label="win rate")
    fig.tight_layout()
    fig.savefig(os.path.join(a.out, "balance_win_rate.png"), dpi=100)
    plt.close(fig)

    # Cash after each mission.
    fig, ax = plt.subplots(figsize=(10, 4.5))
    for name, rows in reports.items():
        ax.plot([r["mission"] for r in rows], [r["cashAfter"] for r in rows], label=name, linewidth=1.2)
    ax.set_xlabel("mission")
    ax.set_ylabel("cash after the mission")
    ax.set_title("Cash over the campaign")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(a.out, "balance_cash.png"), dpi=100)
    plt.close(fig)

    # Mission time by level, one line per chapter.
    fig, ax = plt.subplots(figsize=(10, 4.5))
    for c in range(CHAPTERS):
        xs = [l + 1 for l in range(LEVELS) if seconds[c][l]]
        ys = [sum(seconds[c][l]) / len(seconds[c][l]) for l in range(LEVELS) if seconds[c][l]]
        if xs:
            ax.plot(xs, ys, marker="o", markersize=3, label=f"chapter {c + 1}")
    ax.set_xticks(range(1, LEVELS + 1))
    ax.set_xlabel("level")
    ax.set_ylabel("game seconds (mean over tries)")
    ax.set_title("Mission time by level")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(a.out, "balance_mission_time.png"), dpi=100)
    plt.close(fig)

    # Weapons: price against sustained damage.
    fig, ax = plt.subplots(figsize=(10, 5))
    for name, price, dps in weapon_table(a.data):
        ax.scatter(price, dps, color="tab:blue")
        ax.annotate(name, (price, dps), textcoords="offset points", xytext=(4, 4), fontsize=8)
    ax.set_xlabel("price (cash)")
    ax.set_ylabel("sustained damage (hit points per second)")
    ax.set_title("Weapons: price against sustained damage")
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(os.path.join(a.out, "balance_weapons.png"), dpi=100)
    plt.close(fig)

    print(targets(reports))
    return 0


if __name__ == "__main__":
    sys.exit(main())
