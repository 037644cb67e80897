#!/usr/bin/env python3
"""Writes the example tournament under examples/: a rating list and a club
list as the rating service publishes them, the events, and the players
entered in them.

Every name, club, street, e-mail address and phone number is made up. The
random numbers have a fixed seed, so running this again writes the same
files. Ages are taken on AGE_DAY, which scripts/make-demo.sh sets as the
tournament's junior and senior cutoff, so the entries stay eligible in any
year.
"""

import csv
import datetime
import io
import pathlib
import random
import sys
import unicodedata

AGE_DAY = datetime.date(2026, 1, 1)
LIST_SIZE = 300
LISTED_ENTRANTS = 110
WALK_INS = 10
RR_CAPACITY = 12  # a single round-robin group holds at most twelve

rng = random.Random(20260101)

# ---- Clubs ------------------------------------------------------------------

CITIES = [("Columbus", "OH"), ("Dayton", "OH"), ("Toledo", "OH"), ("Akron", "OH"), ("Cincinnati", "OH"),
          ("Fort Wayne", "IN"), ("Indianapolis", "IN"), ("Lansing", "MI"), ("Ann Arbor", "MI"),
          ("Pittsburgh", "PA"), ("Erie", "PA"), ("Lexington", "KY"), ("Louisville", "KY"),
          ("Springfield", "IL"), ("Peoria", "IL")]

# ID, name, nickname, city index, status
CLUBS = [(301, "Maple Hollow Table Tennis Club", "Maple Hollow", 0, "Active"),
         (302, "Ironbridge Paddle Society", "Ironbridge", 1, "Active"),
         (303, "Lakeshore Spin Club", "Lakeshore", 2, "Active"),
         (304, "Quarry Street Table Tennis", "Quarry St", 3, "Active"),
         (305, "Northfield Loop House", "Loop House", 4, "Active"),
         (306, "Copper Lantern Pong Club", "Copper Lantern", 5, "Active"),
         (307, "Riverbend Racket Hall", "Riverbend", 6, "Active"),
         (308, "Tall Pines Table Tennis Club", "Tall Pines", 7, "Active"),
         (309, "Summit Rally Club", "Summit Rally", 9, "Active"),
         (310, "Old Mill Table Tennis", "Old Mill", 11, "Active"),
         (311, "Bluewater Paddlers", "Bluewater", 13, "Active"),
         (312, "Granite Hill Table Tennis Club", "Granite Hill", 10, "Inactive")]
HOST_CLUB = 301

STREETS = ["Alder", "Birch", "Cedar", "Elm", "Hawthorn", "Juniper", "Linden", "Maple", "Oak", "Poplar",
           "Quince", "Rowan", "Spruce", "Sycamore", "Willow", "Chestnut", "Larch", "Hazel"]
STREET_KINDS = ["St", "Ave", "Ln", "Rd", "Ct", "Dr", "Way"]


def address():
    return "%d %s %s" % (rng.randint(10, 9899), rng.choice(STREETS), rng.choice(STREET_KINDS))


def zip_code():
    return "%05d" % rng.randint(10000, 99949)


def phone():
    # 555-0100 to 555-0199 are set aside for fiction.
    return "555-01%02d" % rng.randint(0, 99)


# ---- Players ----------------------------------------------------------------

SURNAME_STARTS = ["Quar", "Velk", "Dru", "Zan", "Orr", "Thal", "Brisk", "Moss", "Tarn", "Ivel", "Kest", "Lumm",
                  "Pryn", "Rask", "Sorv", "Yelt", "Wend", "Carv", "Fenn", "Grav", "Hask", "Jorv", "Nell",
                  "Ostr", "Plov", "Brøn", "Aske"]
SURNAME_ENDS = ["amar", "ik", "ell", "avin", "ose", "urn", "eth", "iske", "oway", "ander", "ume", "aby",
                "istre", "arro", "olm", "ette"]
MALE_NAMES = ["Tavin", "Orrin", "Cade", "Bram", "Joss", "Kellan", "Rune", "Pell", "Dorin", "Ansel", "Mathis",
              "Evander", "Wyn", "Lorcan", "Teodor", "Silas", "Jarek", "Hollis", "Cyran", "Bastian", "Emmet",
              "Galen", "Ivo", "Lisle", "Marek", "Niall", "Osric", "Quill", "Rowan", "Théo"]
FEMALE_NAMES = ["Mirelle", "Talia", "Brisa", "Calla", "Dessa", "Elowen", "Fia", "Greta", "Halle", "Isolde",
                "Junia", "Kestra", "Liora", "Maren", "Nessa", "Oriel", "Quinna", "Rhea", "Sabine", "Tamsin",
                "Ulla", "Vela", "Wrenna", "Ysolde", "Zoë", "Anouk", "Beryl", "Corra", "Delphine", "Renée"]


def ascii_folded(text):
    text = text.replace("ø", "o")
    return unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode()


def random_date(first, last):
    return first + datetime.timedelta(days=rng.randint(0, (last - first).days))


def clamp(value, low, high):
    return max(low, min(high, value))


def unique_name(male, used_names):
    while True:
        name = (rng.choice(SURNAME_STARTS) + rng.choice(SURNAME_ENDS), rng.choice(MALE_NAMES if male else FEMALE_NAMES))
        if name not in used_names:
            used_names.add(name)
            return name


def make_player(korvalis_id, used_names, usatt_ids):
    male = rng.random() < 0.7
    group = rng.choices(["junior", "adult", "senior"], [0.22, 0.55, 0.23])[0]
    if group == "junior":
        birth = random_date(datetime.date(2008, 3, 1), datetime.date(2017, 6, 30))
        rating = clamp(int(rng.gauss(1250, 450)), 250, 2350)
    elif group == "adult":
        birth = random_date(datetime.date(1976, 1, 1), datetime.date(2007, 12, 31))
        rating = clamp(int(rng.gauss(1700, 430)), 350, 2680)
    else:
        birth = random_date(datetime.date(1944, 1, 1), datetime.date(1975, 12, 31))
        rating = clamp(int(rng.gauss(1550, 350)), 500, 2250)
    stdev = rng.randint(18, 140)
    if rng.random() < 0.04:
        rating, stdev = 0, 0  # listed, but not yet rated
    surname, given = unique_name(male, used_names)
    club = rng.choice(CLUBS) if rng.random() < 0.85 else None
    city, state = CITIES[club[3]] if club and rng.random() < 0.8 else rng.choice(CITIES)
    usatt = 0
    if rng.random() < 0.6:
        usatt = rng.randint(100000, 9999999)
        while usatt in usatt_ids:
            usatt = rng.randint(100000, 9999999)
        usatt_ids.add(usatt)
    return {
        "id": korvalis_id, "surname": surname, "given": given, "male": male, "birth": birth,
        "rating": rating, "stdev": stdev, "club": club[0] if club else 0, "city": city, "state": state,
        "address1": address(), "address2": "Apt %d%s" % (rng.randint(1, 9), rng.choice("ABC"))
        if rng.random() < 0.15 else "",
        "zip": zip_code(),
        "email": "%s.%s@example.org" % (ascii_folded(given).lower(), ascii_folded(surname).lower())
        if rng.random() < 0.8 else "",
        "usatt": usatt, "ittf": 0, "deceased": False, "phone": phone() if rng.random() < 0.7 else "",
        "mobile": False,
        "last_played": random_date(datetime.date(2025, 3, 1), datetime.date(2025, 11, 30)),
    }


def make_rating_list():
    used_names, usatt_ids = set(), set()
    players = [make_player(61001 + k, used_names, usatt_ids) for k in range(LIST_SIZE)]
    for player in players:
        player["mobile"] = bool(player["phone"]) and rng.random() < 0.5
    # The strongest few also hold ITTF numbers; one long-time member has died.
    for k, player in enumerate(sorted(players, key=lambda p: -p["rating"])[:6]):
        player["ittf"] = 104200 + 17 * k
    oldest = min(players, key=lambda p: p["birth"])
    oldest["deceased"] = True
    return players


def name_of(player):
    return "%s, %s" % (player["surname"], player["given"])


# ---- Events -----------------------------------------------------------------

# ID, name, format, doubles, day, rating cutoff, unrateds can enter, team rating
# cutoff, age cutoff, sex, match format, fee, unrated fee, junior fee
EVENTS = [
    (1, "Open Singles", "RR to SE", False, 2, None, True, None, None, "Any", "3/5 then 4/7", 40, None, 25),
    (2, "Under 2200", "RR to SE", False, 2, 2200, True, None, None, "Any", "3 of 5", 35, 25, None),
    (3, "Under 1800", "RR to SE", False, 1, 1800, True, None, None, "Any", "3 of 5", 35, 25, None),
    (4, "Under 1400", "RR to RR", False, 1, 1400, True, None, None, "Any", "3 of 5", 30, 20, None),
    (5, "Under 1000", "RR", False, 2, 1000, True, None, None, "Any", "3 of 5", 25, 15, None),
    (6, "Women's Singles", "RR", False, 2, None, True, None, None, "Women", "3 of 5", 30, None, None),
    (7, "Under 18", "SE", False, 1, None, True, None, 18, "Any", "3 of 5", 25, None, 15),
    (8, "Under 12", "RR", False, 1, None, True, None, 12, "Any", "3 of 5", 20, None, 15),
    (9, "Over 50", "RR to SE", False, 1, None, True, None, 50, "Any", "3 of 5", 30, None, None),
    (10, "Open Doubles", "SE", True, 1, None, True, None, None, "Any", "3 of 5", 40, None, None),
    (11, "Mixed Doubles", "SE", True, 2, None, True, None, None, "Mixed", "3 of 5", 40, None, None),
    (12, "Under 3600 Doubles", "RR to SE", True, 2, None, False, 3600, None, "Any", "3 of 5", 40, None, None),
]


def event_rows():
    header = ["Event ID", "Name", "Autoname", "Format", "Doubles", "Start Day", "Rating Cutoff",
              "Unrateds Can Enter", "Team Rating Cutoff", "Age Cutoff", "Sex", "Korvalis Rated", "Draw",
              "Separate Clubs", "Desired Group Size", "Advance", "Match Format", "Second Format Start", "Fee",
              "Unrated Fee", "Junior Fee", "Junior Age Cutoff"]
    rows = [header]
    yn = lambda b: "Y" if b else "N"
    blank = lambda v: "" if v is None else str(v)
    for (eid, name, fmt, doubles, day, cutoff, unrateds, team, age, sex, match, fee, unrated_fee,
         junior_fee) in EVENTS:
        rows.append([eid, name, "N", fmt, yn(doubles), day, blank(cutoff), yn(unrateds), blank(team), blank(age),
                     sex, yn(not doubles), "Yes", yn(not doubles), 4, 2, match, 3, fee, blank(unrated_fee),
                     blank(junior_fee), 18])
    return rows


def years_reached(birth, years):
    try:
        return birth.replace(year=birth.year + years) <= AGE_DAY
    except ValueError:  # born on 29 February: the birthday is taken on the 28th
        return datetime.date(birth.year + years, 2, 28) <= AGE_DAY


def eligible(player, event):
    _, _, _, doubles, _, cutoff, unrateds, _, age, sex, *_ = event
    if doubles:
        return False
    rating = player.get("rating", 0)
    if cutoff is not None and not (rating < cutoff if rating else unrateds):
        return False
    if age is not None:
        birth = player.get("birth")
        if birth is None:
            return False
        if years_reached(birth, age) != (age > 27):
            return False
    if sex == "Women" and player["male"]:
        return False
    if sex == "Men" and not player["male"]:
        return False
    return True


# ---- Entries ----------------------------------------------------------------

def choose_entrants(listed):
    living = [p for p in listed if not p["deceased"]]
    juniors = [p for p in living if not years_reached(p["birth"], 18)]
    women = [p for p in living if not p["male"] and years_reached(p["birth"], 18)]
    chosen = rng.sample(juniors, 22) + rng.sample(women, 12)
    rest = [p for p in living if p not in chosen]
    chosen += rng.sample(rest, LISTED_ENTRANTS - len(chosen))
    rng.shuffle(chosen)
    return chosen


def walk_ins(used_names):
    players = []
    for k in range(WALK_INS):
        male = k % 3 != 2
        surname, given = unique_name(male, used_names)
        city, state = rng.choice(CITIES[:5])
        players.append({"surname": surname, "given": given, "male": male, "city": city, "state": state,
                        "zip": zip_code(), "rating": 0})
    return players


def enter_singles(players):
    entries = {e[0]: 0 for e in EVENTS}
    by_id = {e[0]: e for e in EVENTS}
    rating_events = [5, 4, 3, 2]  # the lowest cutoff first
    for player in players:
        wanted = []
        for eid, chance in ((8, 0.9), (7, 0.8), (9, 0.7), (6, 0.7)):
            if eligible(player, by_id[eid]) and rng.random() < chance:
                wanted.append(eid)
        ladder = [eid for eid in rating_events if eligible(player, by_id[eid])]
        if ladder and rng.random() < 0.85:
            wanted.append(ladder[0])
            if len(ladder) > 1 and rng.random() < 0.4:
                wanted.append(ladder[1])
        if rng.random() < (0.9 if player["rating"] >= 1900 else 0.08):
            wanted.append(1)
        if not wanted:
            wanted.append(ladder[0] if ladder else 1)
        events = []
        for eid in wanted:
            if by_id[eid][2] == "RR" and entries[eid] >= RR_CAPACITY:
                continue
            entries[eid] += 1
            events.append(eid)
        if not events:
            entries[1] += 1
            events.append(1)
        player["events"] = sorted(events)
        player["partners"] = []


def pair_up(players, event_id, count, fits):
    free = [p for p in players if "birth" in p and years_reached(p["birth"], 14) and p["rating"] > 0]
    rng.shuffle(free)
    pairs = 0
    for a in free:
        if pairs == count:
            break
        if event_id in a["events"]:
            continue
        for b in free:
            if b is not a and event_id not in b["events"] and fits(a, b):
                for me, partner in ((a, b), (b, a)):
                    me["events"] = sorted(me["events"] + [event_id])
                    me["partners"].append((event_id, partner))
                pairs += 1
                break


def enter_doubles(players):
    pair_up(players, 10, 10, lambda a, b: True)
    pair_up(players, 11, 8, lambda a, b: a["male"] != b["male"])
    pair_up(players, 12, 8, lambda a, b: a["rating"] + b["rating"] <= 3400)


# ---- Files ------------------------------------------------------------------

def rating_list_rows(listed):
    rows = [["Name", "ID", "Rating", "StDev", "LastPlayed", "Club", "Address1", "Address2", "City", "State",
             "Province", "PostalCode", "Country", "Email", "Birth", "Sex", "Sport", "USATT", "TTA", "ITTF",
             "Deceased", "Phone", "Mobile"]]
    for p in sorted(listed, key=lambda p: (ascii_folded(p["surname"]), p["given"])):
        rows.append([name_of(p), p["id"], p["rating"], p["stdev"], p["last_played"].isoformat(),
                     p["club"] or "", p["address1"], p["address2"], p["city"], p["state"], "", p["zip"], "USA",
                     p["email"], p["birth"].isoformat(), "M" if p["male"] else "F", 1, p["usatt"], 0, p["ittf"],
                     "D" if p["deceased"] else "", p["phone"], "Y" if p["mobile"] else "N"])
    return rows


def club_list_rows():
    rows = [["Name", "ID", "Nickname", "Address1", "Address2", "City", "State", "Province", "PostalCode",
             "Country", "Email", "Website", "Phone", "Sport", "Status"]]
    for cid, name, nickname, city_index, status in CLUBS:
        city, state = CITIES[city_index]
        slug = ascii_folded(nickname).lower().replace(" ", "")
        rows.append([name, cid, nickname, address(), "", city, state, "", zip_code(), "USA",
                     "info@%s.example.org" % slug, "https://%s.example.org" % slug, phone(), 1, status])
    return rows


def player_rows(players):
    rows = [["Name", "Sex", "City", "State", "Postal Code", "Country", "Korvalis ID", "Use Club for Draw Club",
             "Events", "Doubles Partners", "Notes", "Look Up Rating", "Look Up Personal Info"]]
    # A new tournament numbers its players in file order from 1.
    number = {id(p): k + 1 for k, p in enumerate(players)}
    for p in players:
        partners = " ".join("%d;%d" % (eid, number[id(partner)]) for eid, partner in p["partners"])
        events = " ".join(str(e) for e in p["events"])
        sex = "M" if p["male"] else "F"
        if "id" in p:
            rows.append([name_of(p), sex, "", "", "", "", p["id"], "Y", events, partners, "", "KV", "KV"])
        else:
            rows.append([name_of(p), sex, p["city"], p["state"], p["zip"], "USA", "", "N", events, partners,
                         "First tournament", "", ""])
    return rows


def write_csv(path, rows):
    text = io.StringIO()
    csv.writer(text, lineterminator="\r\n").writerows(rows)
    path.write_text(text.getvalue(), encoding="utf-8", newline="")


def main():
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "examples"
    folder.mkdir(parents=True, exist_ok=True)
    listed = make_rating_list()
    used_names = {(p["surname"], p["given"]) for p in listed}
    players = choose_entrants(listed) + walk_ins(used_names)
    enter_singles(players)
    enter_doubles(players)
    write_csv(folder / "RatingList.csv", rating_list_rows(listed))
    write_csv(folder / "ClubList.csv", club_list_rows())
    write_csv(folder / "Event.csv", event_rows())
    write_csv(folder / "Player.csv", player_rows(players))


if __name__ == "__main__":
    main()
