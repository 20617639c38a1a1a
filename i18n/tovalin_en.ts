<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutSettingView</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>版本：%1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>版本：%1（%2）</source>
        <translation>Version: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>AndroidAneManager</name>
    <message>
        <source>安装包已保存到 %1</source>
        <translation>Package saved to %1</translation>
    </message>
</context>
<context>
    <name>AppUpdateView</name>
    <message>
        <source>网络出现问题，无法下载</source>
        <translation>Network problem: cannot download</translation>
    </message>
    <message>
        <source>下载完毕，正在安装...</source>
        <translation>Downloaded. Installing...</translation>
    </message>
    <message>
        <source>安装包保存失败，无法安装</source>
        <translation>The package could not be saved, so it cannot be installed</translation>
    </message>
    <message>
        <source>iPhone用户请从下列地址下载更新：</source>
        <translation>iPhone users, please download the update here:</translation>
    </message>
    <message>
        <source>下载完毕，安装包已保存</source>
        <translation>Downloaded: the package is saved</translation>
    </message>
    <message>
        <source>本机不能安装安卓应用。安装包保存在下面的位置，请拷贝到安卓手机上安装：</source>
        <translation>This device cannot install Android apps. The package is saved here; copy it to an Android phone to install it:</translation>
    </message>
    <message>
        <source>无法打开文件夹，请按提示的位置查找安装包</source>
        <translation>Cannot open the folder. Please find the package at the place shown</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>打开文件夹</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>发现新版本 %1</source>
        <translation>New version %1</translation>
    </message>
    <message>
        <source>请在系统的软件中心更新Tovalin。</source>
        <translation>Please update Tovalin in your system&apos;s software centre.</translation>
    </message>
    <message>
        <source>这份Tovalin不是由系统的软件包管理器安装的，请用安装它的方法更新。</source>
        <translation>This copy of Tovalin was not installed by the system&apos;s package manager; please update it the way it was installed.</translation>
    </message>
    <message>
        <source>无法打开软件中心，请用系统的软件包管理器更新Tovalin</source>
        <translation>Cannot open the software centre. Please update Tovalin with the system&apos;s package manager</translation>
    </message>
    <message>
        <source>打开软件中心</source>
        <translation>Open software centre</translation>
    </message>
</context>
<context>
    <name>Appearance</name>
    <message>
        <source>跟随系统</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>显示模式</source>
        <translation>Appearance</translation>
    </message>
</context>
<context>
    <name>ClientFault</name>
    <message>
        <source>，无法确定操作是否已完成。请先查看结果，确认没有生效再重试。</source>
        <translation>. It is not known whether it went through: please check first, and try again only if it did not.</translation>
    </message>
    <message>
        <source>，请稍后重试。</source>
        <translation>. Please try again later.</translation>
    </message>
    <message>
        <source>学校服务器的地址设置有误，请联系学校。</source>
        <translation>The school server&apos;s address is set wrong. Please contact the school.</translation>
    </message>
    <message>
        <source>应用无法发出这个请求，请联系学校。</source>
        <translation>The app cannot send this request. Please contact the school.</translation>
    </message>
    <message>
        <source>无法连接到学校的服务器，请检查网络后重试。</source>
        <translation>Cannot reach the school&apos;s server. Please check the network and try again.</translation>
    </message>
    <message>
        <source>无法确认学校服务器的安全证书，已停止连接，请联系学校。</source>
        <translation>The school server&apos;s security certificate could not be checked, so the app stopped. Please contact the school.</translation>
    </message>
    <message>
        <source>学校的服务器要求转到其他地址，为安全起见没有跟随，请联系学校。</source>
        <translation>The school&apos;s server sent the app to another address, which it did not follow, to be safe. Please contact the school.</translation>
    </message>
    <message>
        <source>学校的服务器出错了</source>
        <translation>The school&apos;s server had an error</translation>
    </message>
    <message>
        <source>网络连接中断了</source>
        <translation>The network connection was lost</translation>
    </message>
    <message>
        <source>，请重试。</source>
        <translation>. Please try again.</translation>
    </message>
    <message>
        <source>学校的服务器长时间没有回应</source>
        <translation>The school&apos;s server did not answer in time</translation>
    </message>
    <message>
        <source>学校的服务器返回了无法识别的内容</source>
        <translation>The school&apos;s server sent an answer the app cannot read</translation>
    </message>
    <message>
        <source>学校的服务器报告了错误，但没有说明原因，请稍后重试。</source>
        <translation>The school&apos;s server reported an error without saying why. Please try again later.</translation>
    </message>
</context>
<context>
    <name>CommentBarComponent</name>
    <message>
        <source>评论列表</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>评论（%1）</source>
        <translation>Comments (%1)</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>写评论</source>
        <translation>Write a comment</translation>
    </message>
    <message>
        <source>取消收藏</source>
        <translation>Remove from favourites</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Add to favourites</translation>
    </message>
</context>
<context>
    <name>CommentListComponent</name>
    <message>
        <source>评论列表</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>暂无评论</source>
        <translation>No comments yet</translation>
    </message>
</context>
<context>
    <name>CommentListItemderer</name>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
</context>
<context>
    <name>DateInfoComponent</name>
    <message>
        <source>发布时间</source>
        <translation>Posted</translation>
    </message>
</context>
<context>
    <name>DateSettingView</name>
    <message>
        <source>%1时%2分</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1小时</source>
        <translation>%1, hours</translation>
    </message>
    <message>
        <source>%1分钟</source>
        <translation>%1, minutes</translation>
    </message>
    <message>
        <source>在静音时间段内收到的新消息提醒不响铃、不振动。</source>
        <translation>During the quiet hours, reminders of new posts make no sound and do not vibrate.</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End</translation>
    </message>
    <message>
        <source>静音时间段</source>
        <translation>Quiet hours</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>DesktopNotificationService</name>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>FBlogListComponent</name>
    <message>
        <source>还没有收藏</source>
        <translation>No favourites yet</translation>
    </message>
    <message>
        <source>没有收藏成功！</source>
        <translation>The favourites could not be loaded!</translation>
    </message>
</context>
<context>
    <name>FavoritesMainView</name>
    <message>
        <source>我的收藏</source>
        <translation>My favourites</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
</context>
<context>
    <name>FeedBackSettingView</name>
    <message>
        <source>请写下您的意见和建议</source>
        <translation>Write your comments and ideas</translation>
    </message>
    <message>
        <source>意见反馈内容</source>
        <translation>Feedback text</translation>
    </message>
    <message>
        <source>附带设备信息</source>
        <translation>Include device details</translation>
    </message>
    <message>
        <source>意见反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>意见反馈发送成功！</source>
        <translation>Feedback sent!</translation>
    </message>
    <message>
        <source>无法连接到网络，请检查网络配置</source>
        <translation>No network connection. Please check the network settings</translation>
    </message>
</context>
<context>
    <name>FontSizeSettingView</name>
    <message>
        <source>明天上午九点召开家长会，请各位家长准时参加。</source>
        <translation>The parents&apos; meeting is tomorrow at 9 a.m. Please be on time.</translation>
    </message>
    <message>
        <source>字体示例</source>
        <translation>Font sample</translation>
    </message>
    <message>
        <source>字体调整</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>ForgotPasswordView</name>
    <message>
        <source>获取验证码成功，请在规定时间内进行密码重置，若退出该页面则需重新获取验证码，望谨慎！</source>
        <translation>Code sent. Please reset your password in time: if you leave this page, you will need a new code!</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Forgotten password</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>%1秒后重新获取</source>
        <translation>New code in %1 s</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Get a code</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>请输入账号名</source>
        <translation>Enter the account name</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>请输入短信验证码</source>
        <translation>Enter the code from the SMS</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>请输入新密码</source>
        <translation>Enter the new password</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>请再次输入新密码</source>
        <translation>Enter the new password again</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>Reset password</translation>
    </message>
    <message>
        <source>验证码将以短信发送到账号绑定的手机</source>
        <translation>The code goes by SMS to the account&apos;s phone</translation>
    </message>
    <message>
        <source>请60秒后再获取验证码！</source>
        <translation>Please wait 60 seconds before asking for another code!</translation>
    </message>
    <message>
        <source>获取验证码失败！</source>
        <translation>Could not get a code!</translation>
    </message>
    <message>
        <source>账号名不能含空格</source>
        <translation>The account name cannot contain spaces</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Enter the code</translation>
    </message>
    <message>
        <source>密码不能含空格</source>
        <translation>The password cannot contain spaces</translation>
    </message>
    <message>
        <source>验证码错误！请重新输入！</source>
        <translation>Wrong code! Please enter it again!</translation>
    </message>
    <message>
        <source>两次输入密码不一致！请重新输入！</source>
        <translation>The two passwords differ! Please enter them again!</translation>
    </message>
    <message>
        <source>重置密码失败！</source>
        <translation>The password could not be reset!</translation>
    </message>
    <message>
        <source>重置密码成功！</source>
        <translation>Password reset!</translation>
    </message>
    <message>
        <source>验证码不能含空格</source>
        <translation>The code cannot contain spaces</translation>
    </message>
</context>
<context>
    <name>InfoManager</name>
    <message numerus="yes">
        <source>(您有%n条新Tovalin)</source>
        <translation>
            <numerusform>(%n new Tovalin post)</numerusform>
            <numerusform>(%n new Tovalin posts)</numerusform>
        </translation>
    </message>
    <message>
        <source>您有新Tovalin消息！</source>
        <translation>New posts on Tovalin!</translation>
    </message>
</context>
<context>
    <name>InfoSettingView</name>
    <message>
        <source>新消息提醒</source>
        <translation>Remind me of new posts</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>振动</source>
        <translation>Vibrate</translation>
    </message>
    <message>
        <source>消息设置</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>静音时间段</source>
        <translation>Quiet hours</translation>
    </message>
    <message>
        <source>提醒内容</source>
        <translation>Remind me of</translation>
    </message>
    <message>
        <source>时间间隔</source>
        <translation>Check every</translation>
    </message>
</context>
<context>
    <name>IntervalDataSettingView</name>
    <message>
        <source>时间间隔</source>
        <translation>Check every</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>LoginBusyIndicatorContainer</name>
    <message>
        <source>登录服务器中</source>
        <translation>Signing in…</translation>
    </message>
</context>
<context>
    <name>LoginView</name>
    <message>
        <source>登录</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>切换学校</source>
        <translation>Change school</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>请输入登录账号</source>
        <translation>Your account</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>请输入登录密码</source>
        <translation>Enter your password</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>Forgot your password?</translation>
    </message>
    <message>
        <source>请输入登录帐号</source>
        <translation>Enter your account</translation>
    </message>
    <message>
        <source>登录账号不能含空格</source>
        <translation>The account cannot contain spaces</translation>
    </message>
    <message>
        <source>密码不能为空格</source>
        <translation>The password cannot be spaces</translation>
    </message>
    <message>
        <source>无法连接到网路，请检查网络配置</source>
        <translation>No network connection. Please check the network settings</translation>
    </message>
    <message>
        <source>登录服务器中</source>
        <translation>Signing in…</translation>
    </message>
    <message>
        <source>该学校可能没有开通服务，请切换学校，或重新登录</source>
        <translation>This school may not offer the service yet. Change school, or sign in again</translation>
    </message>
    <message>
        <source>请输入正确的用户名和密码！</source>
        <translation>Please enter the right account and password!</translation>
    </message>
    <message>
        <source>获取用户的信息失败</source>
        <translation>Could not get the account&apos;s details</translation>
    </message>
    <message>
        <source>与学校的连接未加密</source>
        <translation>The connection to the school is not encrypted</translation>
    </message>
</context>
<context>
    <name>MBlogListComponent</name>
    <message>
        <source>消息列表</source>
        <translation>Posts</translation>
    </message>
    <message>
        <source>正在加载</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>无法连接到网路，请检查网络配置</source>
        <translation>No network connection. Please check the network settings</translation>
    </message>
    <message>
        <source>正在加载…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>上拉加载更多</source>
        <translation>Pull up to load more</translation>
    </message>
    <message>
        <source>没有更多了</source>
        <translation>No more posts</translation>
    </message>
</context>
<context>
    <name>MBlogListHeader</name>
    <message>
        <source>松开刷新</source>
        <translation>Release to refresh</translation>
    </message>
    <message>
        <source>下拉刷新</source>
        <translation>Pull down to refresh</translation>
    </message>
</context>
<context>
    <name>MBlogListIRenderer</name>
    <message>
        <source>评论 %1</source>
        <translation>Comments %1</translation>
    </message>
    <message>
        <source>赞 %1</source>
        <translation>Likes %1</translation>
    </message>
    <message>
        <source>新</source>
        <translation>New</translation>
    </message>
</context>
<context>
    <name>MoreMainView</name>
    <message>
        <source>更多设置</source>
        <translation>More settings</translation>
    </message>
    <message>
        <source>账户信息</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>消息设置</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>字体调整</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>意见反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Sign out</translation>
    </message>
</context>
<context>
    <name>PlazaMainView</name>
    <message>
        <source>广场</source>
        <translation>Plaza</translation>
    </message>
</context>
<context>
    <name>PostDescription</name>
    <message numerus="yes">
        <source>%n张图片</source>
        <translation>
            <numerusform>%n picture</numerusform>
            <numerusform>%n pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n条评论</source>
        <translation>
            <numerusform>%n comment</numerusform>
            <numerusform>%n comments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n个赞</source>
        <translation>
            <numerusform>%n like</numerusform>
            <numerusform>%n likes</numerusform>
        </translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>PostFilterModel</name>
    <message>
        <source>通知</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>作业</source>
        <translation>Homework</translation>
    </message>
    <message>
        <source>考试</source>
        <translation>Exam</translation>
    </message>
    <message>
        <source>留言</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>搜索已加载的消息</source>
        <translation>Search loaded posts</translation>
    </message>
    <message>
        <source>没有符合条件的消息</source>
        <translation>No posts match</translation>
    </message>
    <message>
        <source>按类别筛选</source>
        <translation>Filter by kind</translation>
    </message>
    <message>
        <source>加载更多</source>
        <translation>Load more</translation>
    </message>
</context>
<context>
    <name>PreImageView</name>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>拖动图片</source>
        <translation>Drag the picture</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>图片保存成功！</source>
        <translation>Picture saved!</translation>
    </message>
    <message>
        <source>图片无法显示</source>
        <translation>The picture cannot be shown</translation>
    </message>
</context>
<context>
    <name>RemindContentsView</name>
    <message>
        <source>提醒内容</source>
        <translation>Remind me of</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>SchoolSettingView</name>
    <message>
        <source>学校地址</source>
        <translation>School address</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>请输入学校提供的地址</source>
        <translation>The address your school gave you</translation>
    </message>
    <message>
        <source>请输入学校告诉您的地址，例如 https://school.example.cn。保存前会先试着连接学校。</source>
        <translation>Enter the address your school gave you, such as https://school.example.cn. The app tries to reach the school before it saves.</translation>
    </message>
    <message>
        <source>正在连接学校…</source>
        <translation>Connecting to the school…</translation>
    </message>
    <message>
        <source>请输入学校的地址</source>
        <translation>Enter the school&apos;s address</translation>
    </message>
    <message>
        <source>学校地址应以 http:// 或 https:// 开头</source>
        <translation>The school&apos;s address starts with http:// or https://</translation>
    </message>
    <message>
        <source>学校地址的格式不对，请按学校给的地址输入</source>
        <translation>That is not an address. Enter it as your school gave it</translation>
    </message>
    <message>
        <source>学校地址已保存</source>
        <translation>School address saved</translation>
    </message>
</context>
<context>
    <name>SendCommentView</name>
    <message>
        <source>写下您的评论…</source>
        <translation>Write your comment…</translation>
    </message>
    <message>
        <source>评论内容</source>
        <translation>Comment text</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>评论不能为空！</source>
        <translation>The comment is empty!</translation>
    </message>
    <message>
        <source>评论成功！</source>
        <translation>Comment sent!</translation>
    </message>
    <message>
        <source>无法连接到网络，请检查网络配置</source>
        <translation>No network connection. Please check the network settings</translation>
    </message>
</context>
<context>
    <name>SettingInfoVO</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <source>赞</source>
        <translation>Like</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>特大</source>
        <translation>Extra large</translation>
    </message>
    <message>
        <source>学校通知</source>
        <translation>School notices</translation>
    </message>
    <message>
        <source>班级通知</source>
        <translation>Class notices</translation>
    </message>
    <message>
        <source>作业</source>
        <translation>Homework</translation>
    </message>
    <message>
        <source>考试成绩</source>
        <translation>Exam results</translation>
    </message>
    <message>
        <source>老师留言</source>
        <translation>Teachers&apos; messages</translation>
    </message>
    <message>
        <source>一分钟</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>两分钟</source>
        <translation>2 minutes</translation>
    </message>
    <message>
        <source>五分钟</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>十分钟</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>三十分钟</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>一小时</source>
        <translation>1 hour</translation>
    </message>
</context>
<context>
    <name>SettingManager</name>
    <message>
        <source>,</source>
        <translation>, </translation>
    </message>
    <message>
        <source>当日%1:%2-当日%3:%4</source>
        <translation>%1:%2 to %3:%4</translation>
    </message>
    <message>
        <source>当日%1:%2-次日%3:%4</source>
        <translation>%1:%2 to %3:%4 next day</translation>
    </message>
</context>
<context>
    <name>TabMenu</name>
    <message>
        <source>账户信息</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>注销</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TovFirstView</name>
    <message>
        <source>注销</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message numerus="yes">
        <source>有%n条新消息</source>
        <translation>
            <numerusform>%n new post</numerusform>
            <numerusform>%n new posts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TovInfoView</name>
    <message>
        <source>正文内容</source>
        <translation>Post text</translation>
    </message>
    <message>
        <source>图片%1</source>
        <translation>Picture %1</translation>
    </message>
    <message>
        <source>评论 %1    赞 %2</source>
        <translation>Comments %1    Likes %2</translation>
    </message>
    <message>
        <source>正文</source>
        <translation>Post</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>赞</source>
        <translation>Like</translation>
    </message>
    <message>
        <source>该评论已赞过！</source>
        <translation>You already like this post!</translation>
    </message>
    <message>
        <source>赞成功！</source>
        <translation>Liked!</translation>
    </message>
    <message>
        <source>收藏成功！</source>
        <translation>Added to favourites!</translation>
    </message>
    <message>
        <source>已取消收藏！</source>
        <translation>Removed from favourites!</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>无法连接到网路，请检查网络配置</source>
        <translation>No network connection. Please check the network settings</translation>
    </message>
    <message>
        <source>赞没有成功，请稍后再试</source>
        <translation>The like did not go through. Please try again later</translation>
    </message>
    <message>
        <source>收藏没有成功，请稍后再试</source>
        <translation>The favourite did not go through. Please try again later</translation>
    </message>
    <message>
        <source>没有读到这条消息的赞和收藏状态，请返回后重新打开</source>
        <translation>Could not read this post&apos;s like and favourite. Go back and open it again</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
</context>
<context>
    <name>Tovalin</name>
    <message>
        <source>已保存的登录信息无法读取，请重新登录</source>
        <translation>The saved sign-in could not be read. Please sign in again</translation>
    </message>
    <message>
        <source>无法连接到网络，请检查网络配置</source>
        <translation>No network connection. Please check the network settings</translation>
    </message>
    <message>
        <source>当前为最新版本</source>
        <translation>You have the latest version</translation>
    </message>
    <message>
        <source>登录信息保存失败，请检查存储空间</source>
        <translation>The sign-in could not be saved. Please check the free space</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>广场</source>
        <translation>Plaza</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>提醒</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>确认要退出Tovalin？</source>
        <translation>Exit Tovalin?</translation>
    </message>
    <message numerus="yes">
        <source>%1，%n条新消息</source>
        <translation>
            <numerusform>%1, %n new post</numerusform>
            <numerusform>%1, %n new posts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdatePasswordView</name>
    <message>
        <source>无法连接到网路，请检查网络配置</source>
        <translation>No network connection. Please check the network settings</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>旧密码</source>
        <translation>Old password</translation>
    </message>
    <message>
        <source>请输入旧密码</source>
        <translation>Enter the old password</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>请输入新密码</source>
        <translation>Enter the new password</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>Confirm new password</translation>
    </message>
    <message>
        <source>请再次输入新密码</source>
        <translation>Enter the new password again</translation>
    </message>
    <message>
        <source>正在修改密码</source>
        <translation>Changing the password…</translation>
    </message>
    <message>
        <source>输入的旧密码不正确</source>
        <translation>The old password is wrong</translation>
    </message>
    <message>
        <source>输入的新密码不能为空</source>
        <translation>The new password cannot be empty</translation>
    </message>
    <message>
        <source>两次输入的新密码不一样</source>
        <translation>The two new passwords differ</translation>
    </message>
    <message>
        <source>密码修改成功</source>
        <translation>Password changed</translation>
    </message>
    <message>
        <source>密码修改失败</source>
        <translation>The password could not be changed</translation>
    </message>
</context>
<context>
    <name>UserSettingView</name>
    <message>
        <source>账户信息</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>登录账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>手机号码</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>学生姓名</source>
        <translation>Pupil</translation>
    </message>
</context>
</TS>
