// The .NET side of the save files: the game's record classes declared as the standard serialiser sees them, and
// a small command-line peer that writes, reads, re-serialises and times them with BinaryFormatter.
//
//   mono SavePeer.exe write DIR                 varied graphs: DIR/<case>.<Kind>.bin and the values as .txt
//   mono SavePeer.exe read KIND FILE            the values of FILE (the .txt layout) on stdout
//   mono SavePeer.exe reserialize KIND IN OUT   read IN, write the same graph to OUT
//   mono SavePeer.exe readall DIR               every DIR/<case>.<Kind>.bin: its values as <case>.<Kind>.mono.txt
//                                               and the graph written again as <case>.<Kind>.mono.bin (or the
//                                               error as <case>.<Kind>.mono.err); one runtime start for all
//   mono SavePeer.exe bench DIR ITERATIONS      time save+load of DIR/<Kind>.bin, in memory and on disk
//
// The values layout (the C++ tests print the same): one "path=value" line per scalar; Int32 in decimal,
// Single as "f" and its eight hex digits of IEEE bits, Boolean as true/false, String as "s" and the hex of its
// UTF-8 bytes (a null text prints as empty: the game reads it so). Lists print "path#=count", then elements.
// The assembly is named SavePeer, version 0.0.0.0: that is the library name the game writes.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class PlayerAccount {
    public int totalCoinCount = 0;
    public int totalDiamondCount = 5;
    public string activePlayerBall = "Simple White Ball";
    public float activeBallSpeed = 5;
    public float activeBallJump = 5;
    public float activeBallHealth = 70;
    public float activeBallRushPower = 7;
    public float activeBallRushDuration = 0;
    public int portableSmallHourglassCount = 0;
    public int portableBigHourglassCount = 0;
    public int portableNewHourglassCount = 0;
    public int coinAttractorFruitCount = 0;
    public int smallHealFruitCount = 0;
    public int bigHealFruitCount = 0;
    public int freshHealFruitCount = 0;
    public int resurrectionFruitCount = 10;
    public List<string> ownBallList = new List<string>();
    public PlayerAccount() { ownBallList.Add(activePlayerBall); }
}

[Serializable]
public class LevelDetails {
    public int LevelNumber;
    public int xAxis;
    public int yAxis;
    public bool isUnlocked;
    public int[] scoreForEachStar;
    public int completionScore;
    public int achievedStarCount;
}

[Serializable]
public class ChapterDetails {
    public int ChapterNumber;
    public string ChapterName;
    public int xAxis;
    public int yAxis;
    public bool isUnlocked;
    public List<LevelDetails> levels;
    public int totalStarCount;
    public int collectedStarCount;
}

[Serializable]
public class Achievement {
    public int type;
    public string header;
    public string title;
    public int requiredCount;
    public bool isCompleted;
    public string reward;
    public string rewardType;
    public int rewardCount;
}

[Serializable]
public class Stats {
    public float speed;
    public float jump;
    public float health;
    public float rushPower;
    public float rushDuration;
}

[Serializable]
public class BallProperties {
    public string name;
    public int maxUpgradeLevel;
    public int ultimateCost;
    public Stats statValues;
    public Stats currentStatValues;
    public float[] upgradeValues;
    public int[] upgradeCosts;
    public int[] currentLevels;
    public float[] ultimatePower;
    public bool hasUltimatePower;
}

// ---- the values layout -------------------------------------------------------------------------------------
class Values {
    readonly StringBuilder sb = new StringBuilder();
    public override string ToString() { return sb.ToString(); }
    void Line(string path, string value) { sb.Append(path).Append('=').Append(value).Append('\n'); }
    public void I(string p, int v) { Line(p, v.ToString(System.Globalization.CultureInfo.InvariantCulture)); }
    public void F(string p, float v) { Line(p, "f" + BitConverter.ToInt32(BitConverter.GetBytes(v), 0).ToString("x8")); }
    public void B(string p, bool v) { Line(p, v ? "true" : "false"); }
    public void S(string p, string v) {
        var h = new StringBuilder("s");
        foreach (byte b in Encoding.UTF8.GetBytes(v ?? "")) h.Append(b.ToString("x2"));
        Line(p, h.ToString());
    }
    public void Count(string p, int n) { Line(p + "#", n.ToString()); }
    public void Ints(string p, int[] a) { Count(p, a.Length); for (int i = 0; i < a.Length; ++i) I(p + "[" + i + "]", a[i]); }
    public void Floats(string p, float[] a) { Count(p, a.Length); for (int i = 0; i < a.Length; ++i) F(p + "[" + i + "]", a[i]); }

    public void Account(PlayerAccount a) {
        I("totalCoinCount", a.totalCoinCount); I("totalDiamondCount", a.totalDiamondCount);
        S("activePlayerBall", a.activePlayerBall);
        F("activeBallSpeed", a.activeBallSpeed); F("activeBallJump", a.activeBallJump);
        F("activeBallHealth", a.activeBallHealth); F("activeBallRushPower", a.activeBallRushPower);
        F("activeBallRushDuration", a.activeBallRushDuration);
        I("portableSmallHourglassCount", a.portableSmallHourglassCount);
        I("portableBigHourglassCount", a.portableBigHourglassCount);
        I("portableNewHourglassCount", a.portableNewHourglassCount);
        I("coinAttractorFruitCount", a.coinAttractorFruitCount); I("smallHealFruitCount", a.smallHealFruitCount);
        I("bigHealFruitCount", a.bigHealFruitCount); I("freshHealFruitCount", a.freshHealFruitCount);
        I("resurrectionFruitCount", a.resurrectionFruitCount);
        Count("ownBallList", a.ownBallList.Count);
        for (int i = 0; i < a.ownBallList.Count; ++i) S("ownBallList[" + i + "]", a.ownBallList[i]);
    }
    public void Chapters(List<ChapterDetails> list) {
        Count("", list.Count);
        for (int c = 0; c < list.Count; ++c) {
            var ch = list[c]; string p = "[" + c + "].";
            I(p + "ChapterNumber", ch.ChapterNumber); S(p + "ChapterName", ch.ChapterName);
            I(p + "xAxis", ch.xAxis); I(p + "yAxis", ch.yAxis); B(p + "isUnlocked", ch.isUnlocked);
            Count(p + "levels", ch.levels.Count);
            for (int l = 0; l < ch.levels.Count; ++l) {
                var lv = ch.levels[l]; string q = p + "levels[" + l + "].";
                I(q + "LevelNumber", lv.LevelNumber); I(q + "xAxis", lv.xAxis); I(q + "yAxis", lv.yAxis);
                B(q + "isUnlocked", lv.isUnlocked); Ints(q + "scoreForEachStar", lv.scoreForEachStar);
                I(q + "completionScore", lv.completionScore); I(q + "achievedStarCount", lv.achievedStarCount);
            }
            I(p + "totalStarCount", ch.totalStarCount); I(p + "collectedStarCount", ch.collectedStarCount);
        }
    }
    public void Achievements(List<Achievement> list) {
        Count("", list.Count);
        for (int i = 0; i < list.Count; ++i) {
            var a = list[i]; string p = "[" + i + "].";
            I(p + "type", a.type); S(p + "header", a.header); S(p + "title", a.title);
            I(p + "requiredCount", a.requiredCount); B(p + "isCompleted", a.isCompleted); S(p + "reward", a.reward);
            S(p + "rewardType", a.rewardType); I(p + "rewardCount", a.rewardCount);
        }
    }
    void StatsOf(string p, Stats s) {
        F(p + ".speed", s.speed); F(p + ".jump", s.jump); F(p + ".health", s.health);
        F(p + ".rushPower", s.rushPower); F(p + ".rushDuration", s.rushDuration);
    }
    public void Balls(List<BallProperties> list) {
        Count("", list.Count);
        for (int i = 0; i < list.Count; ++i) {
            var b = list[i]; string p = "[" + i + "].";
            S(p + "name", b.name); I(p + "maxUpgradeLevel", b.maxUpgradeLevel); I(p + "ultimateCost", b.ultimateCost);
            StatsOf(p + "statValues", b.statValues); StatsOf(p + "currentStatValues", b.currentStatValues);
            Floats(p + "upgradeValues", b.upgradeValues); Ints(p + "upgradeCosts", b.upgradeCosts);
            Ints(p + "currentLevels", b.currentLevels); Floats(p + "ultimatePower", b.ultimatePower);
            B(p + "hasUltimatePower", b.hasUltimatePower);
        }
    }
    public static string Of(string kind, object graph) {
        var v = new Values();
        switch (kind) {
            case "Painfo": v.Account((PlayerAccount)graph); break;
            case "Levels": v.Chapters((List<ChapterDetails>)graph); break;
            case "Achievements": v.Achievements((List<Achievement>)graph); break;
            case "UpgBallStats": v.Balls((List<BallProperties>)graph); break;
            default: throw new ArgumentException("unknown KIND " + kind);
        }
        return v.ToString();
    }
}

// ---- varied graphs -----------------------------------------------------------------------------------------
// Odd texts, extreme numbers, shared strings, shared records and arrays, lists grown, presized and shrunk (so
// capacity and _version differ from the count), empty lists and long ones (null runs of every form).
class Varied {
    readonly Random rng;
    public Varied(int seed) { rng = new Random(seed); }
    int Pick(int n) { return rng.Next(n); }
    static readonly int[] IntExtremes = { 0, 1, -1, 255, 256, 65536, int.MaxValue, int.MinValue };
    static readonly float[] FloatExtremes = { 0f, -0f, 0.1f, 5.4f, 1e-7f, 1.4e-45f, float.MaxValue, -1234.5f,
                                              16777217f, float.PositiveInfinity, float.NegativeInfinity, float.NaN };
    static readonly string[] Parts = { "Ball", "Bällchen ⚽", "Pool \U0001F3B1", "", "Quote \" Back\\slash\tTab",
                                       "new\nline", "Simple White Ball", "Ünïcödé", "\u0001\u001f", "coin" };
    int Int() { return Pick(3) == 0 ? IntExtremes[Pick(IntExtremes.Length)] : rng.Next(-100000, 100001); }
    float Float() { return Pick(3) == 0 ? FloatExtremes[Pick(FloatExtremes.Length)] : (float)(rng.NextDouble() * 2000 - 1000); }
    bool Bool() { return Pick(2) == 1; }
    string Text() {
        var sb = new StringBuilder();
        int n = Pick(4);
        for (int i = 0; i < n; ++i) sb.Append(Parts[Pick(Parts.Length)]);
        if (Pick(15) == 0) sb.Append(new string('x', 200 + Pick(300)));
        // Half the texts are fresh string objects, so equal texts are sometimes one object and sometimes two.
        return Pick(2) == 0 ? string.Intern(sb.ToString()) : sb.ToString();
    }
    List<T> NewList<T>(int expected) {
        switch (Pick(3)) {
            case 0: return new List<T>();
            case 1: return new List<T>(expected + Pick(5));
            default: return new List<T>(Pick(3));
        }
    }
    // Sometimes adds a few extra elements and removes them again: _version then counts the removals too.
    void Churn<T>(List<T> list, Func<T> make) {
        if (Pick(4) != 0) return;
        int extra = 1 + Pick(3);
        for (int i = 0; i < extra; ++i) list.Add(make());
        list.RemoveRange(list.Count - extra, extra);
    }

    public PlayerAccount Account() {
        var a = new PlayerAccount();
        a.totalCoinCount = Int(); a.totalDiamondCount = Int(); a.activePlayerBall = Text();
        a.activeBallSpeed = Float(); a.activeBallJump = Float(); a.activeBallHealth = Float();
        a.activeBallRushPower = Float(); a.activeBallRushDuration = Float();
        a.portableSmallHourglassCount = Int(); a.portableBigHourglassCount = Int(); a.portableNewHourglassCount = Int();
        a.coinAttractorFruitCount = Int(); a.smallHealFruitCount = Int(); a.bigHealFruitCount = Int();
        a.freshHealFruitCount = Int(); a.resurrectionFruitCount = Int();
        int n = Pick(8) == 0 ? 300 : Pick(12);
        a.ownBallList = NewList<string>(n);
        for (int i = 0; i < n; ++i) a.ownBallList.Add(Pick(4) == 0 ? a.activePlayerBall : Text());
        Churn(a.ownBallList, Text);
        return a;
    }
    LevelDetails Level(int[] shared) {
        var l = new LevelDetails();
        l.LevelNumber = Int(); l.xAxis = Int(); l.yAxis = Int(); l.isUnlocked = Bool();
        l.scoreForEachStar = shared != null && Pick(3) == 0 ? shared : new int[] { Int(), Int(), Int() };
        l.completionScore = Int(); l.achievedStarCount = Int();
        return l;
    }
    public List<ChapterDetails> Chapters() {
        int n = Pick(10);
        var list = NewList<ChapterDetails>(n);
        int[] shared = new int[] { Int(), Int(), Int() };
        for (int c = 0; c < n; ++c) {
            var ch = new ChapterDetails();
            ch.ChapterNumber = Int(); ch.ChapterName = Text(); ch.xAxis = Int(); ch.yAxis = Int(); ch.isUnlocked = Bool();
            int m = Pick(6) == 0 ? 300 : Pick(30);
            ch.levels = NewList<LevelDetails>(m);
            for (int l = 0; l < m; ++l) ch.levels.Add(Level(shared));
            Churn(ch.levels, () => Level(null));
            ch.totalStarCount = Int(); ch.collectedStarCount = Int();
            list.Add(ch);
        }
        return list;
    }
    public List<Achievement> Achievements() {
        int n = Pick(71);
        var list = NewList<Achievement>(n);
        for (int i = 0; i < n; ++i) {
            var a = new Achievement();
            a.type = Int(); a.header = Text(); a.title = Text(); a.requiredCount = Int(); a.isCompleted = Bool();
            a.reward = Text(); a.rewardType = Text(); a.rewardCount = Int();
            list.Add(a);
        }
        return list;
    }
    Stats NewStats() {
        var s = new Stats();
        s.speed = Float(); s.jump = Float(); s.health = Float(); s.rushPower = Float(); s.rushDuration = Float();
        return s;
    }
    float[] Floats5() { return new float[] { Float(), Float(), Float(), Float(), Float() }; }
    int[] Ints5() { return new int[] { Int(), Int(), Int(), Int(), Int() }; }
    public List<BallProperties> Balls() {
        int n = Pick(13);
        var list = NewList<BallProperties>(n);
        int[] sharedLevels = Ints5();
        for (int i = 0; i < n; ++i) {
            var b = new BallProperties();
            b.name = Text(); b.maxUpgradeLevel = Int(); b.ultimateCost = Int();
            b.statValues = NewStats();
            b.currentStatValues = Pick(3) == 0 ? b.statValues : NewStats();   // one record named twice
            b.upgradeValues = Floats5(); b.upgradeCosts = Ints5();
            b.currentLevels = Pick(3) == 0 ? sharedLevels : Ints5();       // one array shared by balls
            b.ultimatePower = Floats5(); b.hasUltimatePower = Bool();
            list.Add(b);
        }
        return list;
    }
}

static class SavePeer {
    static readonly string[] Kinds = { "Painfo", "Levels", "Achievements", "UpgBallStats" };

    static byte[] Serialize(object graph) {
        using (var ms = new MemoryStream()) {
            new BinaryFormatter().Serialize(ms, graph);
            return ms.ToArray();
        }
    }
    static object Deserialize(byte[] bytes) {
        using (var ms = new MemoryStream(bytes)) return new BinaryFormatter().Deserialize(ms);
    }
    static object Check(string kind, object graph) {
        Values.Of(kind, graph);   // throws InvalidCastException for a graph of another kind
        return graph;
    }

    static void Write(string dir, int cases) {
        Directory.CreateDirectory(dir);
        for (int seed = 1; seed <= cases; ++seed) {
            var v = new Varied(seed);
            var graphs = new object[] { v.Account(), v.Chapters(), v.Achievements(), v.Balls() };
            for (int k = 0; k < Kinds.Length; ++k) {
                string path = Path.Combine(dir, "varied-" + seed + "." + Kinds[k]);
                File.WriteAllBytes(path + ".bin", Serialize(graphs[k]));
                File.WriteAllText(path + ".txt", Values.Of(Kinds[k], graphs[k]), new UTF8Encoding(false));
            }
        }
    }

    static void ReadAll(string dir) {
        foreach (string file in Directory.GetFiles(dir, "*.bin")) {
            string stem = Path.GetFileNameWithoutExtension(file);
            if (stem.EndsWith(".mono")) continue;
            string kind = Path.GetExtension(stem).TrimStart('.');
            string outBase = Path.Combine(dir, stem + ".mono");
            try {
                object graph = Deserialize(File.ReadAllBytes(file));
                File.WriteAllText(outBase + ".txt", Values.Of(kind, graph), new UTF8Encoding(false));
                File.WriteAllBytes(outBase + ".bin", Serialize(graph));
            } catch (Exception e) {
                File.WriteAllText(outBase + ".err", e.GetType().Name + ": " + e.Message);
            }
        }
    }

    static void Bench(string dir, int iterations) {
        string tmp = Path.Combine(dir, "bench-peer.tmp");
        foreach (string kind in Kinds) {
            byte[] bytes = File.ReadAllBytes(Path.Combine(dir, kind + ".bin"));
            object graph = Deserialize(bytes);
            for (int i = 0; i < 50; ++i) Deserialize(Serialize(graph));   // warm the JIT and the caches
            // The best of three rounds, as the C++ side measures: the machine may be busy with other work.
            double memoryNs = double.MaxValue;
            for (int round = 0; round < 3; ++round) {
                var sw = Stopwatch.StartNew();
                for (int i = 0; i < iterations; ++i) graph = Deserialize(Serialize(graph));
                memoryNs = Math.Min(memoryNs, sw.Elapsed.TotalMilliseconds * 1e6 / iterations);
            }
            int diskIterations = Math.Max(1, iterations / 10);
            var diskWatch = Stopwatch.StartNew();
            for (int i = 0; i < diskIterations; ++i) {
                using (var fs = new FileStream(tmp, FileMode.Create)) new BinaryFormatter().Serialize(fs, graph);
                using (var fs = new FileStream(tmp, FileMode.Open)) graph = new BinaryFormatter().Deserialize(fs);
            }
            double diskNs = diskWatch.Elapsed.TotalMilliseconds * 1e6 / diskIterations;
            Console.WriteLine(kind + " " + memoryNs.ToString("F0") + " " + diskNs.ToString("F0"));
        }
        File.Delete(tmp);
    }

    static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "write") { Write(args[1], 24); return 0; }
            if (args.Length == 3 && args[0] == "read") {
                Console.Out.Write(Values.Of(args[1], Deserialize(File.ReadAllBytes(args[2]))));
                return 0;
            }
            if (args.Length == 4 && args[0] == "reserialize") {
                File.WriteAllBytes(args[3], Serialize(Check(args[1], Deserialize(File.ReadAllBytes(args[2])))));
                return 0;
            }
            if (args.Length == 2 && args[0] == "readall") { ReadAll(args[1]); return 0; }
            if (args.Length == 3 && args[0] == "bench") { Bench(args[1], int.Parse(args[2])); return 0; }
            Console.Error.WriteLine("usage: SavePeer.exe write DIR | read KIND FILE | reserialize KIND IN OUT | readall DIR | bench DIR N");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine("SavePeer: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
