// A second, independent implementation of the save file: .NET's own BinaryFormatter.
//
//   peer.exe write SHAPE FILE   writes one of the shapes below with BinaryFormatter
//   peer.exe expect SHAPE       prints what a reader must see in that file, as JSON
//   peer.exe read FILE          reads FILE with BinaryFormatter and prints it as JSON
//
// The JSON is printed exactly the way makirun-save dump prints it (two-space indent, members in
// file order, the float as the shortest decimal that reads back as the same float), so the test
// script can compare the two as text.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Zanfor
{
    // What an older build of the game declared: no upgrade members, no item arrays.
    [Serializable]
    public class SaveOld
    {
        public string Version;
        public int LevelId;
        public int Balance;
        public int AudioMode;
        public int VibrationMode;
        public int TutorialMode;
        public int[] unlockedTables;
    }

    // Writes SaveOld under the name of today's class, as the older build's file carries it.
    class OldNameBinder : SerializationBinder
    {
        public override void BindToName(Type type, out string assemblyName, out string typeName)
        {
            if (type == typeof(SaveOld))
            {
                assemblyName = typeof(Save).Assembly.FullName;
                typeName = "Zanfor.Save";
            }
            else
            {
                assemblyName = null;
                typeName = null;
            }
        }

        public override Type BindToType(string assemblyName, string typeName) { return null; }
    }

    // A writer with its own ideas: members in reverse order, two members the game does not know,
    // and one array shared by two members.
    [Serializable]
    public class SaveShuffled : ISerializable
    {
        public Save Data;

        public SaveShuffled(Save data) { Data = data; }

        protected SaveShuffled(SerializationInfo info, StreamingContext context) { }

        public void GetObjectData(SerializationInfo info, StreamingContext context)
        {
            info.FullTypeName = "Zanfor.Save";
            info.AssemblyName = typeof(Save).Assembly.FullName;
            info.AddValue("unlockedBoards", Data.unlockedBoards);
            info.AddValue("unlockedSushies", Data.unlockedSushies);
            info.AddValue("unlockedHands", Data.unlockedHands);
            info.AddValue("Nickname", "Rolling Maki");
            info.AddValue("SushiValue", Data.SushiValue);
            info.AddValue("PlayerStartSize", Data.PlayerStartSize);
            info.AddValue("unlockedTables", Data.unlockedTables);
            info.AddValue("BestScore", 123456789012L);
            info.AddValue("TutorialMode", Data.TutorialMode);
            info.AddValue("VibrationMode", Data.VibrationMode);
            info.AddValue("AudioMode", Data.AudioMode);
            info.AddValue("Balance", Data.Balance);
            info.AddValue("LevelId", Data.LevelId);
            info.AddValue("Version", Data.Version);
        }
    }

    static class Peer
    {
        static int[] Items(int length, int every)
        {
            var a = new int[length];
            for (int i = 0; i < length; i++) a[i] = (i == 0 || i % every == 0) ? 1 : 0;
            return a;
        }

        static int[] Counting(int length, int start, int step)
        {
            var a = new int[length];
            for (int i = 0; i < length; i++) a[i] = start + i * step;
            return a;
        }

        // The record each shape stands for, as today's Save sees it.
        static Save Expected(string shape)
        {
            var s = new Save();
            switch (shape)
            {
                case "fresh":
                    s.Version = "1.0.2";
                    s.LevelId = 1;
                    s.Balance = 100;
                    s.AudioMode = 1;
                    s.VibrationMode = 1;
                    s.TutorialMode = 1;
                    s.unlockedTables = new int[5];
                    s.PlayerStartSize = 1.0f;
                    s.SushiValue = 1;
                    s.unlockedHands = Items(18, 1000);
                    s.unlockedSushies = Items(18, 1000);
                    s.unlockedBoards = Items(18, 1000);
                    return s;
                case "midgame":
                    s.Version = "1.3.0";
                    s.LevelId = 42;
                    s.Balance = 98765;
                    s.AudioMode = 0;
                    s.VibrationMode = 1;
                    s.TutorialMode = 0;
                    s.unlockedTables = new int[] { 1, 1, 1, 0, 0 };
                    s.PlayerStartSize = 2.25f;
                    s.SushiValue = 5;
                    s.unlockedHands = Items(18, 3);
                    s.unlockedSushies = Items(18, 5);
                    s.unlockedBoards = Items(18, 7);
                    return s;
                case "nulls":
                    s.Version = null;
                    s.LevelId = int.MinValue;
                    s.Balance = int.MaxValue;
                    s.AudioMode = -1;
                    s.PlayerStartSize = 0.1f;
                    return s;
                case "oddlengths":
                    s.Version = "";
                    s.LevelId = 7;
                    s.Balance = -250;
                    s.unlockedTables = new int[0];
                    s.PlayerStartSize = 3.1415927f;
                    s.SushiValue = 2;
                    s.unlockedHands = new int[] { 1 };
                    s.unlockedSushies = new int[] { -1, 0, 2147483647 };
                    s.unlockedBoards = Counting(40, -20, 3);
                    return s;
                case "older":
                    s.Version = "1.0.1";
                    s.LevelId = 12;
                    s.Balance = 340;
                    s.AudioMode = 1;
                    s.VibrationMode = 0;
                    s.TutorialMode = 0;
                    s.unlockedTables = new int[] { 1, 0, 1, 0, 0 };
                    return s;
                case "shuffled":
                    s.Version = "2.0-\u03b2 \"quoted\"";
                    s.LevelId = 9;
                    s.Balance = 1500;
                    s.AudioMode = 1;
                    s.VibrationMode = 0;
                    s.TutorialMode = 0;
                    s.unlockedTables = new int[] { 0, 1, 0, 1, 0 };
                    s.PlayerStartSize = 1.75f;
                    s.SushiValue = 4;
                    s.unlockedHands = Items(18, 4);
                    s.unlockedSushies = s.unlockedHands;
                    s.unlockedBoards = Items(18, 9);
                    return s;
            }
            return null;
        }

        static void Write(string shape, string path)
        {
            Save s = Expected(shape);
            var formatter = new BinaryFormatter();
            object graph = s;
            if (shape == "older")
            {
                graph = new SaveOld
                {
                    Version = s.Version,
                    LevelId = s.LevelId,
                    Balance = s.Balance,
                    AudioMode = s.AudioMode,
                    VibrationMode = s.VibrationMode,
                    TutorialMode = s.TutorialMode,
                    unlockedTables = s.unlockedTables,
                };
                formatter.Binder = new OldNameBinder();
            }
            else if (shape == "shuffled")
            {
                graph = new SaveShuffled(s);
            }
            using (var f = File.Create(path)) formatter.Serialize(f, graph);
        }

        static Save Read(string path)
        {
            using (var f = File.OpenRead(path)) return (Save)new BinaryFormatter().Deserialize(f);
        }

        // ---- JSON, laid out as nlohmann::json::dump(2) lays it out.

        static string Quote(string s)
        {
            var b = new StringBuilder("\"");
            foreach (char c in s)
            {
                switch (c)
                {
                    case '"': b.Append("\\\""); break;
                    case '\\': b.Append("\\\\"); break;
                    case '\b': b.Append("\\b"); break;
                    case '\f': b.Append("\\f"); break;
                    case '\n': b.Append("\\n"); break;
                    case '\r': b.Append("\\r"); break;
                    case '\t': b.Append("\\t"); break;
                    default:
                        if (c < 0x20) b.AppendFormat("\\u{0:x4}", (int)c);
                        else b.Append(c);
                        break;
                }
            }
            return b.Append('"').ToString();
        }

        static string Float(float f)
        {
            if (float.IsNaN(f)) return "\"NaN\"";
            if (float.IsPositiveInfinity(f)) return "\"Infinity\"";
            if (float.IsNegativeInfinity(f)) return "\"-Infinity\"";
            if (f == 0) return BitConverter.DoubleToInt64Bits(f) < 0 ? "-0.0" : "0.0";
            string e = null;
            for (int p = 1; p <= 9; p++)
            {
                e = f.ToString("E" + (p - 1), CultureInfo.InvariantCulture);
                if (float.Parse(e, CultureInfo.InvariantCulture) == f) break;
            }
            string sign = "";
            if (e[0] == '-')
            {
                sign = "-";
                e = e.Substring(1);
            }
            int at = e.IndexOf('E');
            string digits = e.Substring(0, at).Replace(".", "").TrimEnd('0');
            int k = digits.Length;
            int n = int.Parse(e.Substring(at + 1), CultureInfo.InvariantCulture) + 1;
            string body;
            if (k <= n && n <= 15) body = digits + new string('0', n - k) + ".0";
            else if (0 < n && n <= 15) body = digits.Substring(0, n) + "." + digits.Substring(n);
            else if (-4 < n && n <= 0) body = "0." + new string('0', -n) + digits;
            else
            {
                int x = n - 1;
                string mantissa = k == 1 ? digits : digits.Substring(0, 1) + "." + digits.Substring(1);
                string ex = Math.Abs(x).ToString(CultureInfo.InvariantCulture);
                if (ex.Length < 2) ex = "0" + ex;
                body = mantissa + "e" + (x < 0 ? "-" : "+") + ex;
            }
            return sign + body;
        }

        static string Array(int[] a)
        {
            if (a == null) return "null";
            if (a.Length == 0) return "[]";
            var b = new StringBuilder("[\n");
            for (int i = 0; i < a.Length; i++)
            {
                b.Append("    ").Append(a[i].ToString(CultureInfo.InvariantCulture));
                b.Append(i + 1 < a.Length ? ",\n" : "\n");
            }
            return b.Append("  ]").ToString();
        }

        static string Json(Save s)
        {
            var members = new List<KeyValuePair<string, string>>
            {
                new KeyValuePair<string, string>("Version", s.Version == null ? "null" : Quote(s.Version)),
                new KeyValuePair<string, string>("LevelId", s.LevelId.ToString(CultureInfo.InvariantCulture)),
                new KeyValuePair<string, string>("Balance", s.Balance.ToString(CultureInfo.InvariantCulture)),
                new KeyValuePair<string, string>("AudioMode", s.AudioMode.ToString(CultureInfo.InvariantCulture)),
                new KeyValuePair<string, string>("VibrationMode", s.VibrationMode.ToString(CultureInfo.InvariantCulture)),
                new KeyValuePair<string, string>("TutorialMode", s.TutorialMode.ToString(CultureInfo.InvariantCulture)),
                new KeyValuePair<string, string>("unlockedTables", Array(s.unlockedTables)),
                new KeyValuePair<string, string>("PlayerStartSize", Float(s.PlayerStartSize)),
                new KeyValuePair<string, string>("SushiValue", s.SushiValue.ToString(CultureInfo.InvariantCulture)),
                new KeyValuePair<string, string>("unlockedHands", Array(s.unlockedHands)),
                new KeyValuePair<string, string>("unlockedSushies", Array(s.unlockedSushies)),
                new KeyValuePair<string, string>("unlockedBoards", Array(s.unlockedBoards)),
            };
            var b = new StringBuilder("{\n");
            for (int i = 0; i < members.Count; i++)
            {
                b.Append("  ").Append(Quote(members[i].Key)).Append(": ").Append(members[i].Value);
                b.Append(i + 1 < members.Count ? ",\n" : "\n");
            }
            return b.Append("}\n").ToString();
        }

        static void Print(string text)
        {
            using (var stdout = Console.OpenStandardOutput())
            {
                byte[] bytes = new UTF8Encoding(false).GetBytes(text);
                stdout.Write(bytes, 0, bytes.Length);
            }
        }

        static int Main(string[] args)
        {
            try
            {
                if (args.Length == 3 && args[0] == "write" && Expected(args[1]) != null)
                {
                    Write(args[1], args[2]);
                    return 0;
                }
                if (args.Length == 2 && args[0] == "expect" && Expected(args[1]) != null)
                {
                    Print(Json(Expected(args[1])));
                    return 0;
                }
                if (args.Length == 2 && args[0] == "read")
                {
                    Print(Json(Read(args[1])));
                    return 0;
                }
            }
            catch (Exception e)
            {
                Console.Error.WriteLine("peer: " + e.GetType().Name + ": " + e.Message);
                return 1;
            }
            Console.Error.WriteLine(
                "usage: peer.exe write fresh|midgame|nulls|oddlengths|older|shuffled FILE | expect SHAPE | read FILE");
            return 2;
        }
    }
}
