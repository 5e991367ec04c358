// The save files' other side: Mono's BinaryFormatter with C# classes of the game's record names,
// fields and order, in an assembly named Twofold 1.0.0.0 (build it as Twofold.exe).
//   write DIR N   writes the four files, lists of N entries (their _items longer than N)
//   check DIR N   reads the four files and checks every value; exit code 1 on a difference
//   bench N       times N serialise + deserialise round trips of the player record and of a task
//                 list in CPU time, best of ten
// Values follow one rule, shared with the C++ side: see Fill.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class PlayerData {
    public float coin = 0; public float paypal = 0; public int CurScore = 0; public int BestScore = 0;
    public int Composite2048Times = 0; public int CutNum = 3; public int ResetNum = 3;
    public string createUserDate = ""; public string cumulativeGameTime = "";
    public int gameDays = 0; public int reciveSignDays = 0;
    public string lastReciveSignDate = ""; public string lastSignDate = "";
    public bool isFirstLogin = true; public bool isFinishedGuide = false; public bool isFirstReceiveCoin = true;
    public bool isFirstReceivePaypal = true; public bool isOrganic = true;
    public int giftCoinReceiveTimes = 0; public int giftCoinCanReceiveTimes = 5;
    public int giftPaypalReceiveTimes = 0; public int giftPaypalCanReceiveTimes = 5;
    public string lastCoinCdTime = ""; public string lastPaypalCdTime = "";
    public int truntableTimes = 1; public int Level = 1; public int CurLevelExperienceValue = 0;
    public int CurExperienceValue = 0; public int AdViewsCoin = 0; public int AdViewsPaypal = 0;
    public int coinCardAdViews = 0; public int paypalCardAdViews = 0; public int spaceShipCoinAdViews = 0;
    public int spaceShipPaypalAdViews = 0; public int turntableAdViews = 0; public int wildAdViews = 0;
    public int fiveCardAdViews = 0; public int passCoinDoubleAdViews = 0; public int AdViewsRestartGame = 0;
    public int AdViewsReset = 0; public int AdViewsCut = 0; public int AdViewsSignInCoin = 0;
    public int AdViewsOnlineCoin = 0; public int curOnlineRewardTimer = 0;
    public bool isFinishOffers = false; public bool isonToggleSound = true; public bool isonToggleMusic = true;
}

[Serializable]
public class TaskInfo { public int id; public int coinNum; public string missionDetails; public int state; public int progress; public int target; public int type; }

[Serializable]
public class OnlineRewardInfo { public int id; public int coinNum; public string missionDetails; public int targetTime; public int state; }

[Serializable]
public class WithdrawalRecordInfo { public int id; public string time; public string account; public double amount; public int state; }

public static class Peer {
    static FieldInfo[] Fields(Type t) {
        var fields = t.GetFields(BindingFlags.Public | BindingFlags.Instance);
        Array.Sort(fields, (a, b) => a.MetadataToken.CompareTo(b.MetadataToken));  // declaration order
        return fields;
    }

    // Field n (from 1) of entry k; the player record is entry -1 and has every field away from its
    // start value. List entries have an empty text wherever k is a multiple of 3.
    static object Value(Type type, int n, int k, object start) {
        if (type == typeof(float)) return (float)(n + 0.25 + 1000 * k);
        if (type == typeof(double)) return k + 0.1 * n;
        if (type == typeof(int)) return n * 1000 - 7 + 100 * k;
        if (type == typeof(bool)) return k < 0 ? !(bool)start : (n + k) % 2 == 0;
        if (k >= 0 && k % 3 == 0) return "";
        return "é文🃏 " + n + "/" + k;
    }

    static T Fill<T>(int k) where T : new() {
        var record = new T();
        int n = 0;
        foreach (var f in Fields(typeof(T))) f.SetValue(record, Value(f.FieldType, ++n, k, f.GetValue(record)));
        return record;
    }

    // A list of `count` entries whose array is longer than the count.
    static List<T> FillList<T>(int count) where T : new() {
        var list = new List<T>(count + 3);
        for (int k = 0; k < count; ++k) list.Add(Fill<T>(k));
        return list;
    }

    static string Diff<T>(T record, int k, string where) where T : new() {
        var expected = Fill<T>(k);
        string diff = "";
        foreach (var f in Fields(typeof(T))) {
            object a = f.GetValue(record), b = f.GetValue(expected);
            bool same = a is float ? BitConverter.ToInt32(BitConverter.GetBytes((float)a), 0) == BitConverter.ToInt32(BitConverter.GetBytes((float)b), 0)
                      : a is double ? BitConverter.DoubleToInt64Bits((double)a) == BitConverter.DoubleToInt64Bits((double)b)
                      : Equals(a, b);
            if (!same) diff += where + "." + f.Name + ": read " + a + ", expected " + b + "\n";
        }
        return diff;
    }

    static string DiffList<T>(List<T> list, int count, string file) where T : new() {
        if (list.Count != count) return file + ": " + list.Count + " entries, expected " + count + "\n";
        string diff = "";
        for (int k = 0; k < count; ++k) diff += Diff(list[k], k, file + "[" + k + "]");
        return diff;
    }

    static void Write(string path, object graph) {
        using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, graph);
    }

    static T Read<T>(string path) {
        using (var s = File.OpenRead(path)) return (T)new BinaryFormatter().Deserialize(s);
    }

    // The best of ten timings, in ns of the process's CPU time per round trip (the garbage
    // collector's threads included, as the other side's CPU time includes everything it does): the
    // least disturbed by other work.
    static double Time(int rounds, Action roundTrip) {
        roundTrip();
        double best = double.MaxValue;
        var process = Process.GetCurrentProcess();
        for (int repetition = 0; repetition < 10; ++repetition) {
            process.Refresh();
            TimeSpan before = process.TotalProcessorTime;
            for (int i = 0; i < rounds; ++i) roundTrip();
            process.Refresh();
            best = Math.Min(best, (process.TotalProcessorTime - before).TotalMilliseconds * 1e6 / rounds);
        }
        return best;
    }

    static void RoundTrip(object graph) {
        var stream = new MemoryStream();
        var formatter = new BinaryFormatter();
        formatter.Serialize(stream, graph);
        stream.Position = 0;
        formatter.Deserialize(stream);
    }

    public static int Main(string[] args) {
        string mode = args[0];
        if (mode == "bench") {
            int rounds = int.Parse(args[1]);
            var player = Fill<PlayerData>(-1);
            var tasks = FillList<TaskInfo>(8);
            Console.WriteLine("player " + Time(rounds, () => RoundTrip(player)).ToString("F0"));
            Console.WriteLine("tasks " + Time(rounds, () => RoundTrip(tasks)).ToString("F0"));
            return 0;
        }
        string dir = args[1];
        int n = int.Parse(args[2]);
        if (mode == "write") {
            Write(Path.Combine(dir, "PlayerData.txt"), Fill<PlayerData>(-1));
            Write(Path.Combine(dir, "TaskData.txt"), FillList<TaskInfo>(n));
            Write(Path.Combine(dir, "OnlineRewardData.txt"), FillList<OnlineRewardInfo>(n));
            Write(Path.Combine(dir, "WithdrawalRecordData.txt"), FillList<WithdrawalRecordInfo>(n));
            return 0;
        }
        string diffs = Diff(Read<PlayerData>(Path.Combine(dir, "PlayerData.txt")), -1, "PlayerData")
            + DiffList(Read<List<TaskInfo>>(Path.Combine(dir, "TaskData.txt")), n, "TaskData")
            + DiffList(Read<List<OnlineRewardInfo>>(Path.Combine(dir, "OnlineRewardData.txt")), n, "OnlineRewardData")
            + DiffList(Read<List<WithdrawalRecordInfo>>(Path.Combine(dir, "WithdrawalRecordData.txt")), n, "WithdrawalRecordData");
        Console.Write(diffs);
        return diffs == "" ? 0 : 1;
    }
}
