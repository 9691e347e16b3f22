// The core in WebAssembly against the native zq8-save: the same edits give the same bytes, the
// same checksums and the same texts, for the demo pair and for random pairs.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { demoPair, loadCore, randomPair, readPair, same, scratch, zq8Save } from "./support.mjs";

// Edits as paths and values, each as the native tool takes it.
const EDITS = [
  ["Money", "987654"],
  ["Skills[3].Level", "65535"],
  ["People[2].Fp", "$1F4"],
  ["Animals[0].Level", "12"],
  ["Backpack[0].ItemId", "40"],
  ["Storage[11].Quality", "0"],
  ["Equipment[0].Levels[0]", "10"],
];

/** The pair the wasm core writes after `edits`, and the pair zq8-save set writes. */
async function bothWays(folder, pair, edits) {
  const core = await loadCore();
  assert.deepEqual(core.load(pair.main, pair.system, "zq8a.sav", "zq8s.sav").error, undefined);
  const refused = [];
  for (const [path, value] of edits) {
    const outcome = core.setText(path, value);
    if (outcome.refusal) refused.push(path);
  }
  const written = core.save();
  const accepted = edits.filter(([path]) => !refused.includes(path));
  mkdirSync(join(folder, "out"), { recursive: true });
  zq8Save(folder, "set", join(folder, "zq8a.sav"), ...accepted.map(([p, v]) => `${p}=${v}`),
          "-o", join(folder, "out", "zq8b.sav"), "--no-backup");
  const native = readPair(join(folder, "out"), "zq8b.sav");
  return { written, native, refused };
}

test("the demo pair comes back byte for byte, edited or not", async () => {
  const folder = scratch();
  const pair = demoPair(folder);
  const core = await loadCore();
  core.load(pair.main, pair.system, "zq8a.sav", "zq8s.sav");
  const untouched = core.save();
  assert.ok(same(untouched.main, pair.main) && same(untouched.system, pair.system));

  const { written, native, refused } = await bothWays(folder, pair, EDITS);
  assert.deepEqual(refused, []);
  assert.ok(same(written.main, native.main), "main save differs from zq8-save's");
  assert.ok(same(written.system, native.system), "system save differs from zq8-save's");
  assert.equal(zq8Save(folder, "get", join(folder, "out", "zq8b.sav"), "Money").trim(), "987654");
});

test("random pairs: fresh checksums and the same edits give zq8-save's bytes", async () => {
  for (const seed of [1, 27, 4242]) {
    const folder = scratch();
    const pair = randomPair(folder, seed);
    const { written, native } = await bothWays(folder, pair, EDITS.slice(0, 4));
    assert.ok(same(written.main, native.main), `seed ${seed}: main save differs`);
    assert.ok(same(written.system, native.system), `seed ${seed}: system save differs`);
  }
});

test("refusals, the damaged-file sentence and a wrong size read as the desktop's", async () => {
  const folder = scratch();
  const pair = randomPair(folder, 5);
  const core = await loadCore();
  const loaded = core.load(pair.main, pair.system, "zq8a.sav", "zq8s.sav");
  assert.equal(loaded.damage, "The checksums of these files do not match:\n  zq8a.sav\n  zq8s.sav\n\n" +
      "The file may be damaged or edited by another tool. Saving will write fresh checksums.");
  assert.equal(core.setText("Money", "4294967296").refusal,
               "Money: 4294967296 is out of range (0 to 4294967295)");
  assert.equal(core.setText("Money", "12x").refusal, "Money: \"12x\" is not a whole number (0 to 4294967295)");

  const short = core.load(pair.main.slice(0, 100), null, "zq8a.sav", "zq8s.sav");
  let native = "";
  const shortFolder = scratch();
  randomPair(shortFolder, 6);
  writeFileSync(join(shortFolder, "zq8a.sav"), pair.main.slice(0, 100));
  try {
    zq8Save(shortFolder, "get", "zq8a.sav", "Money");
  } catch (error) {
    native = String(error.stderr);
  }
  assert.ok(short.error && native.includes(short.error), `${short.error} not in ${native}`);
});

test("find lists the slots as zq8-save find does", async () => {
  const folder = scratch();
  const pair = demoPair(folder);
  const core = await loadCore();
  core.load(pair.main, pair.system, "zq8a.sav", "zq8s.sav");
  for (const text of ["a", "sword", "1"]) {
    let native = "";
    try {
      native = zq8Save(folder, "find", join(folder, "zq8a.sav"), text);
    } catch (error) {
      native = String(error.stdout);  // nothing found: exit status 1
    }
    assert.deepEqual(core.find(text).map((row) => row.text), native.split("\n").filter((l) => l !== ""));
  }
});

test("undo and redo step through the edits, and the history names them", async () => {
  const folder = scratch();
  const pair = demoPair(folder);
  const core = await loadCore();
  core.load(pair.main, pair.system, "zq8a.sav", "zq8s.sav");
  const money = () => core.values().values.Money;
  const before = money();
  core.setText("Money", "5");
  assert.deepEqual(core.history(), { undo: "Money", redo: "", modified: true });
  core.undo();
  assert.equal(money(), before);
  assert.deepEqual(core.history(), { undo: "", redo: "Money", modified: false });
  core.redo();
  assert.equal(money(), "5");
  // A refused value is no step.
  core.setText("Money", "-1");
  assert.equal(core.history().undo, "Money");
  core.undo();
  assert.equal(core.history().undo, "");
});

test("item sets, container actions and compare agree with zq8-save", async () => {
  const folder = scratch();
  const pair = demoPair(folder);
  const core = await loadCore();
  core.load(pair.main, pair.system, "zq8a.sav", "zq8s.sav");
  const layout = core.layout();
  // Each container's item set is what zq8-save get prints for it.
  layout.containers.forEach((container, k) => {
    const exported = JSON.parse(core.exportContainer(k));
    const native = JSON.parse(zq8Save(folder, "get", "zq8a.sav", container.path));
    assert.deepEqual(exported[container.path], native, container.path);
  });

  // Sort, then Fill Stacks, as one step each; the backpack's set read back into the storage.
  const backpack = core.exportContainer(0);
  assert.equal(core.containerAction("Sort", 0).refusal, "");
  assert.equal(core.containerAction("Fill Stacks", 0).refusal, "");
  assert.equal(core.history().undo, "Fill Stacks Backpack");
  assert.equal(core.importContainer(2, backpack).refusal, "");
  assert.deepEqual(JSON.parse(core.exportContainer(2)).Storage.slice(0, 60), JSON.parse(backpack).Backpack);
  // The storage's 990 slots do not fit the backpack: refused, nothing changes.
  const before = core.exportContainer(0);
  assert.notEqual(core.importContainer(0, core.exportContainer(2)).refusal, "");
  assert.equal(core.exportContainer(0), before);

  // Compare with the pair as loaded: the changed slots are listed, and copying them back undoes
  // the import into the storage.
  const compared = core.compare(pair.main, pair.system, "zq8a.sav");
  const storage = compared.rows.filter((row) => row.path.startsWith("Storage["));
  assert.ok(storage.length > 0);
  assert.equal(core.copyCompared(storage.map((row) => row.path)).refusal, "");
  assert.deepEqual(JSON.parse(core.exportContainer(2)).Storage, JSON.parse(zq8Save(folder, "get", "zq8a.sav", "Storage")));
});
